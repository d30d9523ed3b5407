/*
 * Tries the text table first, then falls to the key or the Chinese column by language, unescaping
 * the Chinese text on its way out.
 */
#include "research/ResearchDialogueLocalizationMap.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "framework/LanguageMgr.h"
#include "framework/RefLanguage.h"

std::string ResearchDialogueLocalizationMap::GetValue(std::string_view rawKey,
                                                      std::string_view chineseFallback) {
    if (!rawKey.empty()) {
        std::string translated = RefLanguage::GetValue(rawKey);
        // A result equal to the key is read as no translation found.
        if (translated != rawKey) return translated;
        if (!ShouldUseChineseFallback(chineseFallback)) return std::string(rawKey);
    }
    return GetChineseFallback(chineseFallback);
}

std::string ResearchDialogueLocalizationMap::GetChineseFallback(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Backslash-n, two characters, becomes one line break, and the extra step skips the n; a
        // backslash at the very end is copied as it is, since the bound check comes before the
        // read.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool ResearchDialogueLocalizationMap::ShouldUseChineseFallback(std::string_view text) {
    if (text.empty()) return false;
    const int32_t lang = LanguageMgr::Instance().CurLang();
    return lang == static_cast<int32_t>(engine::SystemLanguage::ChineseSimplified) ||
           lang == static_cast<int32_t>(engine::SystemLanguage::ChineseTraditional) ||
           lang == static_cast<int32_t>(engine::SystemLanguage::Chinese);
}
