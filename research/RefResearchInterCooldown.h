#pragma once
// The default cool-down of each kind of interaction point, filed by its kind.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"
#include "research/InterType.h"

class RefResearchInterCooldown : public RefBase {
    REF_ROW_CLASS(RefResearchInterCooldown, ::InterType)

public:
    std::string GetFirstKeyName() const override { return "InterType"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    int32_t Time = 0;
};
