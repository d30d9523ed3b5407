#include "screens/MainWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Send.h"
#include "framework/TutorialMgr.h"

using namespace engine;

namespace {
GameObject* Child(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (t == nullptr) Log::Error(std::string("MainWindow: no child ") + path);
    return t != nullptr ? t->gameObject() : nullptr;
}
}  // namespace

void MainWindow::InitCtrl() {
    rewardTimeProxy = std::make_unique<RewardTimePanelProxy>(
        Child(transform(), "Root/ADRewardTime"), Child(transform(), "Root/Meteorite Button/BtnWorker "));
    flyRewardProxy = std::make_unique<FlyRewardProxy>(Child(transform(), "Root/FlyReward"));
}

void MainWindow::OnPreOpen() {
    isLookMeteorite = false;
    rewardTimeProxy->SetData();
    flyRewardProxy->SetData();
}

void MainWindow::InitMsg() {
    Send::RegisterMsg(SendType::ADRewardShow, BroadcastCallBack(this, &MainWindow::OnADRewardShow));
}

void MainWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::ADRewardShow, BroadcastCallBack(this, &MainWindow::OnADRewardShow));
}

void MainWindow::OnClose() {
    BaseWindow::OnClose();
    rewardTimeProxy->ClearData();
    flyRewardProxy->ClearData();
}

void MainWindow::Update() {
    if (!hasOpen) return;
    if (!TutorialMgr::Instance().tutorialCtrl.IsInFeature()) rewardTimeProxy->Update(Time::deltaTime());
}

void MainWindow::OnADRewardShow(const MsgArgs& args) {
    auto type = Send::Read<ADRewardType>(args, 0, SendType::ADRewardShow);
    if (type) Send::SendMsg(SendType::ADRewardShowBtn, *type);
}
