/*
 * Holds one row per key with a text for each language, and turns a key into display text by
 * picking the current language's cell, converting its line-break marks and, for patterns, filling
 * in arguments. A lookup that finds no row or no text falls back to the key, so a gap in the table
 * shows as English and not as a blank.
 */
#include "framework/RefLanguage.h"

#include "framework/LanguageMgr.h"

OrderedDictionary<std::string, RefLanguage> RefLanguage::cacheMap;

void RefLanguage::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
}

const std::string& RefLanguage::Column(std::string_view column) const {
    if (column == "CN") return CN;
    if (column == "DE") return DE;
    if (column == "ES") return ES;
    if (column == "FR") return FR;
    if (column == "ID") return ID;
    if (column == "IT") return IT;
    if (column == "JA") return JA;
    if (column == "KO") return KO;
    if (column == "PT") return PT;
    if (column == "RU") return RU;
    if (column == "TH") return TH;
    if (column == "TR") return TR;
    if (column == "VI") return VI;
    if (column == "ZH_TW") return ZH_TW;
    // Names match exactly, so "Key", "cn" or a column not listed above ends here and gives the
    // English text.
    return Key;
}

std::string RefLanguage::GetValue(std::string_view _key, bool /*isFormat*/) {
    if (_key.empty()) return {};
    const RefLanguage* row = cacheMap.Find(std::string(_key));
    if (row == nullptr) return std::string(_key);
    const std::string& cell = row->Column(LanguageMgr::ColumnOf(LanguageMgr::Instance().CurLang()));
    std::string text;
    text.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // The size check keeps cell[i + 1] in range, so a lone backslash at the end is copied as
        // it is. The seven stored characters Hi\nYou become six.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(cell[i]);
        }
    }
    if (text.empty()) return std::string(_key);
    return text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, const std::vector<std::string>& _obj) {
    // Arguments go in after translation, so GetValue's line-break conversion does not touch them.
    return LanguageMgr::FillPlaceholders(GetValue(_key), _obj);
}
