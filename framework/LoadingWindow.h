#pragma once
// The window shown while the game loads. It listens for LoadingProgress while open; its look is its
// template's.
#include "framework/BaseWindowWrapper.h"
#include "framework/BroadcastCallBack.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
public:
    void InitCtrl() override {}
    void OnPreOpen() override {}
    void OnOpen() override {}
    void InitMsg() override;
    void ClearMsg() override;
    // Needs at least one argument (the progress, 0..1); changes nothing on screen.
    void OnLoadingProgress(const MsgArgs& objs);
    float lastProgress() const { return lastProgress_; }

private:
    float lastProgress_ = 0.0f;
};
