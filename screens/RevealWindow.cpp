/*
 * Keeps a run-long list of reveal requests and shows the latest one in a pop-up. OpenThis records
 * the request, fills in the text and picture, then opens the window. InitCtrl has to find the
 * children before InitMsg can hook the close button, and ClearMsg takes that hook off again.
 */
#include "screens/RevealWindow.h"

#include "engine/core/Log.h"
#include "framework/Singleton.h"
#include "framework/Util.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"

using namespace engine;

namespace {

class RevealState : public Singleton<RevealState> {
public:
    std::vector<RevealWindow::Opening> openings;
};

template <class T>
Ref<T> Part(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) {
        Log::Error(std::string("RevealWindow: no child ") + path);
        return {};
    }
    return Ref<T>(t->gameObject()->GetComponent<T>());
}

}  // namespace

void RevealWindow::OpenThis(std::string_view description, std::string_view icon) {
    // Recorded before the window is looked up, so Openings also holds requests for which Instance
    // gave no window.
    RevealState::Instance().openings.push_back({std::string(description), std::string(icon)});
    RevealWindow* w = Instance();
    if (w == nullptr) return;  // the window manager has logged the missing template
    if (Text* t = w->txtDesc.Get()) t->SetText(std::string(description));
    Util::SetSprite(w->imgIcon.Get(), std::string(icon));
    WindowMgr::Instance().OpenWindow<RevealWindow>();
}

const std::vector<RevealWindow::Opening>& RevealWindow::Openings() {
    return RevealState::Instance().openings;
}

void RevealWindow::InitCtrl() {
    btnClose = Part<Button>(transform(), "Root/btnClose");
    imgIcon = Part<Image>(transform(), "Root/Exhibit");
    txtDesc = Part<Text>(transform(), "Root/txtExhibit");
}

void RevealWindow::InitMsg() {
    Ref<RevealWindow> self(this);
    if (Button* b = btnClose.Get()) {
        // The listener keeps a Ref instead of the bare pointer and checks it on each click; once
        // it reads null, a click does nothing.
        closeHandle_ = b->onClick().AddListener([self] {
            if (RevealWindow* w = self.Get()) w->OnCloseClick();
        });
    }
}

void RevealWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}

void RevealWindow::OnCloseClick() {
    CloseWindow();
    MyAdManager::ShowInterstitialAD();
}
