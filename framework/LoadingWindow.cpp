/*
 * Keeps the latest LoadingProgress value while registered; InitMsg and ClearMsg name the same
 * object and method, so the removal matches the registration.
 */
#include "framework/LoadingWindow.h"

#include "framework/Send.h"

void LoadingWindow::InitMsg() {
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress),
                      false);
}

void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress,
                        BroadcastCallBack(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::OnLoadingProgress(const MsgArgs& objs) {
    // An argument that does not read as a float leaves the last value standing.
    if (auto p = Send::Read<float>(objs, 0, SendType::LoadingProgress)) lastProgress_ = *p;
}
