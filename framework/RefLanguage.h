#pragma once
// The text table: every text the player sees is an English key translated through its row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/RefBase.h"

class RefLanguage : public RefBase {
    REF_ROW_CLASS(RefLanguage, std::string)

public:
    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const TableRow& value, int32_t line) override;

    // The translation of `_key` in the current language: the key itself when it has no row or its cell is
    // empty; "\n" in a cell becomes a line break. A null or empty key gives "".
    static std::string GetValue(std::string_view _key, bool isFormat = false);
    // The translation used as a format pattern for the arguments; a placeholder with no argument stays.
    static std::string GetValueParam(std::string_view _key, const std::vector<std::string>& _obj);

    // The cell of a language column by its name ("Key", "CN", "DE", ...).
    const std::string& Column(std::string_view column) const;

    std::string Key;
    std::string CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;
};
