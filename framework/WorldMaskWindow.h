#pragma once
// The full-screen cover over the move to the next world: it closes over the screen, runs the action while
// the screen is covered, opens again and closes itself. The action runs exactly once per opening.
//
// The cover's animator lives on the child "Root/worldMask": trigger "Close" draws the cover over the screen,
// "Open" takes it away, each taking the length of the clip "worldMaskUI_appear". A template without the
// animator (or without that clip) still waits the default 1.5 s each way, runs the action and closes.
// Without the window's template at all, a plain black cover in the System layer takes its place (logged),
// with the same waits; without even the UI root the action runs at once (logged).
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/routine/Routine.h"
#include "framework/BaseWindowWrapper.h"

namespace Tarvik {

class WorldMaskWindow : public BaseWindowWrapper<WorldMaskWindow> {
public:
    // Each way of the cover while the clip's length is not known.
    static constexpr float kDefaultMaskTime = 1.5f;

    engine::Ref<engine::Animator> animFarmMask;
    float animMaskTime = kDefaultMaskTime;
    std::function<void()> action;
    engine::RoutineHandle coDelayShowMask;

    // Covers the screen, runs `action` while covered, uncovers and closes.
    static void OpenWindow(std::function<void()> action);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;

    // The stand-in cover of a missing template, while one is up (the scene object named "WorldMaskCover").
    static engine::GameObject* PlainCover();

private:
    engine::Routine DelayShowMask();
};

}  // namespace Tarvik
