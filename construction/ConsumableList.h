#pragma once
// Reads the paired material columns ("ConsumableType", "ConsumableBase", and for facilities
// "ConsumableAdd") of a building-part or facility row. Materials are exact constant names; a row whose
// material list does not parse, repeats a material or has fewer amounts than materials cannot be built.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "construction/ConsumableData.h"
#include "framework/EnumUtil.h"

struct ConsumableList {
    std::map<EnumCurrencyType, ConsumableData> dic;
    std::vector<ConsumableData> list;

    // Empty `addText` means "no add column" (every ConsumableAdd 0). On failure returns the reason.
    static std::optional<std::string> Read(const std::string& typeText, const std::string& baseText,
                                           const std::string* addText, ConsumableList& out) {
        auto typePieces = refparse::Split(typeText, ',');
        std::string bad;
        auto types = TK::Util::EnumUtil::ConvertStringArrayToEnumArray<EnumCurrencyType>(typePieces, &bad);
        if (!types) return "ConsumableType '" + bad + "' is not a material";
        auto bases = TK::Util::EnumUtil::ConvertStringArrayToIntArray(refparse::Split(baseText, ','));
        std::vector<int32_t> adds;
        if (addText != nullptr)
            adds = TK::Util::EnumUtil::ConvertStringArrayToIntArray(refparse::Split(*addText, ','));
        if (bases.size() < types->size()) return "ConsumableBase has fewer amounts than ConsumableType";
        if (addText != nullptr && adds.size() < types->size())
            return "ConsumableAdd has fewer amounts than ConsumableType";
        for (size_t i = 0; i < types->size(); ++i) {
            ConsumableData record((*types)[i], bases[i], addText != nullptr ? adds[i] : 0);
            if (!out.dic.emplace(record.EnumCurrencyType, record).second)
                return "material " + RefEnumName(record.EnumCurrencyType) + " stands twice in ConsumableType";
            out.list.push_back(record);
        }
        return std::nullopt;
    }
};
