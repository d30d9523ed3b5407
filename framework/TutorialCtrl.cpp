#include "framework/TutorialCtrl.h"

#include "framework/WindowMgr.h"
#include "screens/MainWindow.h"

void TutorialCtrl::CheckFeatureNext(BaseTutorialState type) {
    if (!IsInFeature() || GetCurFeatureType() != type) return;
    m_featuresOpenID = static_cast<int32_t>(type) + 1;
    // The main screen shows the buttons of the steps reached so far.
    if (WindowMgr::Instance().IsOpen("MainWindow")) {
        if (MainWindow* main = MainWindow::Instance()) {
            main->RefreshView();
            main->RefreshNew();
        }
    }
}
