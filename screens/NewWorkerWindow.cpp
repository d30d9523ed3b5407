/*
 * Connects the notice's close button while the window is open, and on a press requests an
 * interstitial before closing.
 */
#include "screens/NewWorkerWindow.h"

#include "engine/core/Log.h"
#include "screens/MyAdManager.h"

using namespace engine;

void NewWorkerWindow::InitCtrl() {
    Transform* t = transform()->Find("Root/btnClose");
    if (t == nullptr) {
        Log::Error("NewWorkerWindow: no child Root/btnClose");
        // btnClose stays empty here, and InitMsg and ClearMsg then skip the button.
        return;
    }
    btnClose = Ref<Button>(t->gameObject()->GetComponent<Button>());
}

void NewWorkerWindow::InitMsg() {
    Ref<NewWorkerWindow> self(this);
    if (Button* b = btnClose.Get()) {
        closeHandle_ = b->onClick().AddListener([self] {
            // The window is looked up through the Ref at each press, so nothing runs once it is
            // gone.
            if (NewWorkerWindow* w = self.Get()) w->OnCloseClick();
        });
    }
}

void NewWorkerWindow::ClearMsg() {
    if (Button* b = btnClose.Get()) b->onClick().RemoveListener(closeHandle_);
}

void NewWorkerWindow::OnCloseClick() {
    MyAdManager::ShowInterstitialAD();
    CloseWindow();
}
