#pragma once
// The unit suffixes of displayed amounts: row 0 for thousands, row 1 for millions, and so on.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"

class RefUnits : public RefBase {
    REF_ROW_CLASS(RefUnits, int32_t)

public:
    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // Null after "error RefUnits key:" + key.
    static const RefUnits* GetRef(int32_t taskId);

    int32_t UnitsID = 0;
    std::string Part;
};
