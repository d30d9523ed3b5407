#include "framework/LangProxy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/LanguageMgr.h"
#include "framework/RefLanguage.h"
#include "framework/Send.h"

using namespace engine;

void LangProxy::Awake() {
    txt = Ref<Text>(GetComponent<Text>());
    if (!txt) return;
    if (!isDynamic) {
        langKey = !key.empty() ? key : txt->text();
        Refresh();
    }
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangProxy::OnLangChange), false);
}

void LangProxy::OnLangChange(const MsgArgs&) {
    Refresh();
}

void LangProxy::Refresh() {
    Text* t = txt.Get();
    if (t == nullptr) return;
    if (langValue) {
        t->SetText(RefLanguage::GetValueParam(langKey, *langValue));
    } else {
        t->SetText(RefLanguage::GetValue(langKey));
    }
}

void LangProxy::SetText(Text* text, const std::string& k) {
    if (text == nullptr || !text->IsAlive()) return;
    LangProxy* p = text->GetComponent<LangProxy>();
    if (p == nullptr) {
        // Marked as set by code before it wakes, so it does not take the text's current wording as its key.
        p = text->gameObject()->AddComponent<LangProxy>();
    }
    // Arguments an earlier SetTextFormat left stay on the proxy; this call shows the plain translation.
    p->isDynamic = true;
    p->langKey = k;
    p->txt = Ref<Text>(text);
    text->SetText(RefLanguage::GetValue(k));
}

void LangProxy::SetTextFormat(Text* text, const std::string& k, std::vector<std::string> args) {
    if (text == nullptr || !text->IsAlive()) return;
    LangProxy* p = text->GetComponent<LangProxy>();
    if (p == nullptr) p = text->gameObject()->AddComponent<LangProxy>();
    p->isDynamic = true;
    p->langKey = k;
    p->langValue = std::move(args);
    p->txt = Ref<Text>(text);
    p->Refresh();
}
