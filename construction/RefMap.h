#pragma once
// The world themes: world n uses theme ((n - 1) mod the number of rows) + 1.
#include <cstdint>
#include <string>

#include "framework/RefBase.h"

class RefMap : public RefBase {
    REF_ROW_CLASS(RefMap, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // Null (after "error RefMap key:" + id) when the theme has no row.
    static const RefMap* GetRef(int32_t worldID);
    // Theme id of world n; n itself while the map table is empty.
    static int32_t ThemeOfWorld(int32_t worldNumber);

    int32_t Index = 0;
    std::string MapName;
};
