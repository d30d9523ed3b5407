/*
 * Holds the table of offered languages, chooses the current one at start and fills numbered
 * placeholders in translated texts. Storage, the system language and the change message are
 * reached through the functions in `env`, so they can be replaced as a set or one by one. Init and
 * later changes both go through SetCurLang, which stores the choice and announces it.
 */
#include "framework/LanguageMgr.h"

#include <array>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/RefValueParse.h"
#include "framework/Send.h"

namespace {

// One offered language: its number, its name as shown to the player, and the text column that
// ColumnOf returns for it.
struct LanguageInfo {
    int32_t number;
    std::string_view display;
    std::string_view column;
};

// English must stay first, because GetLanguageDesc falls back to entry 0 for an unknown number.
constexpr std::array<LanguageInfo, 15> kLanguages{{
    {10, "English", "Key"},
    {40, "简体中文", "CN"},
    {41, "繁體中文", "ZH_TW"},
    {15, "Deutsch", "DE"},
    {34, "Español", "ES"},
    {14, "français", "FR"},
    {20, "Bahasa Indonesia", "ID"},
    {21, "Italiano", "IT"},
    {22, "日本語", "JA"},
    {23, "한국인", "KO"},
    {28, "português", "PT"},
    {30, "русский", "RU"},
    {36, "ไทย", "TH"},
    {37, "Türk", "TR"},
    {39, "Tiếng Việt", "VI"},
}};

const LanguageInfo* Find(int32_t lang) {
    // Plain Chinese has no row of its own and shares the simplified one. IsSupported does not map
    // it, so callers of that must do so themselves.
    if (lang == LanguageMgr::Chinese) lang = LanguageMgr::ChineseSimplified;
    for (const auto& info : kLanguages) {
        if (info.number == lang) return &info;
    }
    return nullptr;
}

LanguageMgr::Environment GameEnvironment() {
    LanguageMgr::Environment env;
    env.hasKey = [](std::string_view key) { return LocalSave::HasKey(key); };
    env.getInt = [](std::string_view key, int32_t def) { return LocalSave::GetInt(key, def); };
    env.setInt = [](std::string_view key, int32_t value) { LocalSave::SetInt(key, value); };
    env.sendLangChange = [] { Send::SendMsg(SendType::LangChange); };
    env.systemLanguage = [] { return static_cast<int32_t>(engine::Application::systemLanguage()); };
    return env;
}

[[maybe_unused]] LanguageMgr::Environment MemoryEnvironment() {
    // The three closures share this map, which lives as long as one of them does. The transparent
    // comparator lets find take a string_view without building a string.
    auto store = std::make_shared<std::map<std::string, int32_t, std::less<>>>();
    LanguageMgr::Environment env;
    env.hasKey = [store](std::string_view key) { return store->find(key) != store->end(); };
    env.getInt = [store](std::string_view key, int32_t def) {
        auto it = store->find(key);
        return it == store->end() ? def : it->second;
    };
    env.setInt = [store](std::string_view key, int32_t value) { (*store)[std::string(key)] = value; };
    env.sendLangChange = [] {};
    env.systemLanguage = [] { return LanguageMgr::English; };
    return env;
}

}  // namespace

LanguageMgr::LanguageMgr() : env(GameEnvironment()) {}

void LanguageMgr::SetEnvironment(Environment environment) {
    // Functions left empty are filled from the game's own environment, so the rest of the class
    // can call them without testing.
    Environment fallback = GameEnvironment();
    if (!environment.hasKey) environment.hasKey = fallback.hasKey;
    if (!environment.getInt) environment.getInt = fallback.getInt;
    if (!environment.setInt) environment.setInt = fallback.setInt;
    if (!environment.sendLangChange) environment.sendLangChange = fallback.sendLangChange;
    if (!environment.systemLanguage) environment.systemLanguage = fallback.systemLanguage;
    env = std::move(environment);
}

void LanguageMgr::Init() {
    languageDic.clear();
    for (const auto& info : kLanguages)
        languageDic.emplace_back(info.number, std::string(info.display));
    if (env.hasKey(CUR_LANGUAGE_KEY)) {
        // A saved choice is kept as it is, even one the game no longer offers (it then reads English).
        SetCurLang(env.getInt(CUR_LANGUAGE_KEY, English));
        return;
    }
    int32_t system = env.systemLanguage();
    // Needed before the IsSupported test, which compares raw numbers and would otherwise send
    // plain Chinese to English.
    if (system == Chinese) system = ChineseSimplified;
    // This also saves the result, so the next start takes the saved branch above and no longer
    // follows the system language.
    SetCurLang(IsSupported(system) ? system : English);
}

void LanguageMgr::SetCurLang(int32_t value) {
    // Set before the message goes out, so a listener that reads curLang sees the new language. The
    // message is sent even when the value is unchanged.
    curLang = value;
    env.setInt(CUR_LANGUAGE_KEY, value);
    env.sendLangChange();
}

std::string LanguageMgr::GetLanguageDesc(int32_t lang) const {
    const LanguageInfo* info = Find(lang);
    return std::string(info != nullptr ? info->display : kLanguages[0].display);
}

std::string_view LanguageMgr::ColumnOf(int32_t lang) {
    const LanguageInfo* info = Find(lang);
    return info != nullptr ? info->column : "Key";
}

bool LanguageMgr::IsSupported(int32_t lang) {
    for (const auto& info : kLanguages) {
        if (info.number == lang) return true;
    }
    return false;
}

// Copies the format from left to right, replacing {n} with args[n]: "{0} of {1}" with "3" and "5"
// gives "3 of 5". Doubled braces stand for one literal brace, so "{{0}}" gives "{0}". Inserted
// arguments are not scanned again, so braces inside them stay as they are.
std::string LanguageMgr::FillPlaceholders(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    bool missing = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = format.substr(i + 1, close - i - 1);
                // Anything after a comma or colon is dropped: "{0:N2}" uses index 0 and inserts
                // the argument unformatted.
                std::string_view indexText = inside.substr(0, inside.find_first_of(",:"));
                auto index = refparse::TryParseInt32(indexText);
                if (index && *index >= 0 && static_cast<size_t>(*index) < args.size()) {
                    out += args[static_cast<size_t>(*index)];
                    i = close;
                    continue;
                }
                // The placeholder stays visible in the result: "{2}" with two arguments is copied
                // as "{2}".
                missing = true;
                out.append(format.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        // A lone closing brace, or an opening one that is never closed, also lands here and is
        // copied literally.
        out.push_back(c);
    }
    // Reported after the loop, so a format with several unfilled placeholders logs one warning per
    // call.
    if (missing) {
        engine::Log::Warning("text format has a placeholder without an argument: " + std::string(format));
    }
    return out;
}
