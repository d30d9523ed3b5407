#pragma once
// Keeps a UI text in the current language: remembers the key the text shows (its English wording) and shows
// it again, translated, on every LangChange. It holds its text by handle, so a destroyed text is skipped.
//
// `SetText`/`SetTextFormat` are how code puts a translated text on screen: they add a proxy when the text
// has none, mark it as set by code and show the translation (formatted with the arguments).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/BroadcastCallBack.h"

namespace engine {
class Text;
}

class LangProxy : public engine::Behaviour {
public:
    std::string key;
    std::string langKey;
    std::optional<std::vector<std::string>> langValue;
    bool isDynamic = false;
    engine::Ref<engine::Text> txt;

    static void SetText(engine::Text* text, const std::string& key);
    static void SetTextFormat(engine::Text* text, const std::string& key, std::vector<std::string> args);

    void OnLangChange(const MsgArgs& args);
    // Shows `langKey` translated (and formatted) in the text.
    void Refresh();

protected:
    void Awake() override;
};
