#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "construction/EnumCurrencyType.h"
#include "framework/EnumUtil.h"
#include "framework/RefEnum.h"
#include "research/UpgradeType.h"

// Table cells name a material or give the number of one; a number the enumeration does not define is a
// mistyped cell, even though the save store's enum reading would take it.
TEST(RefEnumTest, CellsReadNamesAndDefinedNumbersOnly) {
    struct Case {
        std::string_view text;
        bool ignoreCase;
        std::optional<EnumCurrencyType> expected;
    };
    const Case cases[] = {
        {"Chip", false, EnumCurrencyType::Chip},
        {"chip", false, std::nullopt},
        {"chip", true, EnumCurrencyType::Chip},
        {"8", false, EnumCurrencyType::SmartChip},
        {"+2", false, EnumCurrencyType::Chip},
        {"9", false, std::nullopt},
        {"-1", false, std::nullopt},
        {"\xC2\xA0"
         "Alloy\xE3\x80\x80",
         false, EnumCurrencyType::Alloy},  // spreadsheet spaces
        {"", false, std::nullopt},
        {"Chip,Alloy", true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefEnumParse<EnumCurrencyType>(c.text, c.ignoreCase), c.expected) << c.text;
    }
    // The upgrades start at 1: 0 is no upgrade.
    EXPECT_FALSE(RefEnumParse<UpgradeType>("0", true).has_value());
    EXPECT_EQ(engine::EnumParse<UpgradeType>("0"), static_cast<UpgradeType>(0));
}

TEST(RefEnumTest, NamesAndTheConstantWalkShareTheEngineTable) {
    EXPECT_EQ(RefEnumName(EnumCurrencyType::PackagedChip), "PackagedChip");
    EXPECT_EQ(RefEnumName(static_cast<EnumCurrencyType>(42)), "42");
    EXPECT_EQ(RefEnumTypeName<EnumCurrencyType>(), "EnumCurrencyType");
    ASSERT_EQ(RefEnumInfo<UpgradeType>::entries.size(), 4u);
    EXPECT_EQ(RefEnumInfo<UpgradeType>::entries.front().name, "WorkerSpeed");
    EXPECT_EQ(TK::Util::EnumUtil::GetNextEnum(UpgradeType::ResearcherSpeed), UpgradeType::WorkerSpeed);
}
