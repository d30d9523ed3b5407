#pragma once
// The current language: chosen on first start from the device's system language, saved under
// "CurLanguage" and announced with LangChange whenever it is set. Languages carry the engine's
// system-language numbers (10 English, 40 Chinese simplified, ...).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Singleton.h"

class LanguageMgr : public Singleton<LanguageMgr> {
    friend class Singleton<LanguageMgr>;

public:
    static constexpr std::string_view CUR_LANGUAGE_KEY = "CurLanguage";
    static constexpr int32_t English = 10;
    static constexpr int32_t Chinese = 6;  // no variant: read as Chinese (simplified)
    static constexpr int32_t ChineseSimplified = 40;

    // What the manager needs of the rest of the game: the save store, the message bus and the device.
    struct Environment {
        std::function<bool(std::string_view key)> hasKey;
        std::function<int32_t(std::string_view key, int32_t def)> getInt;
        std::function<void(std::string_view key, int32_t value)> setInt;
        std::function<void()> sendLangChange;
        std::function<int32_t()> systemLanguage;
    };
    // By default the choice is saved through LocalSave, LangChange goes over the message bus and the device
    // language is the engine's Application::systemLanguage(); tests hand in their own.
    void SetEnvironment(Environment environment);

    void Init();
    int32_t CurLang() const { return curLang; }
    // Saves the language and sends LangChange, every time, even when it is unchanged.
    void SetCurLang(int32_t value);
    void SwitchLanguage(int32_t language) { SetCurLang(language); }
    // Display name of a language; "English" for one the game does not offer.
    std::string GetLanguageDesc(int32_t lang) const;
    // The fifteen offered languages in registration order (number, display name).
    const std::vector<std::pair<int32_t, std::string>>& Languages() const { return languageDic; }

    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    // The text-table column of a language ("Key" for English and every language not offered).
    static std::string_view ColumnOf(int32_t lang);
    static bool IsSupported(int32_t lang);
    // Fills "{0}", "{1}" ... with the arguments ("{{" and "}}" are braces); a placeholder with no argument is
    // left as written and logged, so a translation with too many placeholders never breaks a screen.
    static std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& args);

private:
    LanguageMgr();

    Environment env;
    int32_t curLang = English;
    std::vector<std::pair<int32_t, std::string>> languageDic;
};
