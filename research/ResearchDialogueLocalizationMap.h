#pragma once
// How the research institute's content texts are shown: an English key translated through the text table,
// with the content's own Chinese column standing in when the key has no translation and the game speaks
// Chinese (simplified or traditional). A "\n" written in a Chinese cell becomes a line break.
#include <string>
#include <string_view>

class ResearchDialogueLocalizationMap {
public:
    // The displayed text of a key and its Chinese column: the key's translation when it has one; else the
    // Chinese column when the game speaks Chinese, else the key itself. An empty key shows the Chinese
    // column.
    static std::string GetValue(std::string_view rawKey, std::string_view chineseFallback);
    // The Chinese column with every backslash-n turned into a line break; empty for an empty text.
    static std::string GetChineseFallback(std::string_view text);
    // The text is not empty and the current language is Chinese.
    static bool ShouldUseChineseFallback(std::string_view text);
};
