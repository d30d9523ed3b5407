#pragma once
// The visitors that come by the base (satellites, aliens, fighters, the gold statue) and their texts.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "screens/FighterType.h"

class RefFighter : public RefBase {
    REF_ROW_CLASS(RefFighter, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // First row of that visitor kind in load order, or null.
    static const RefFighter* GetRef(FighterType type);
    // The row of a key; null after "error RefFighter key:" + key.
    static const RefFighter* GetRef(int32_t worldID);

    int32_t Index = 0;
    FighterType fighterType = FighterType::Satellite;
    std::string Icon;
    std::string MainIcon;
    std::string Title;
    std::string BtnDesc;
    std::string Desc;
};
