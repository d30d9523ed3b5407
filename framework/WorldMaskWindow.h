#pragma once
// The full-screen cover over the move to the next world: it closes over the screen, runs the action while
// the screen is covered, opens again and closes itself. The action runs exactly once per opening.
//
// The cover's animation lives on the child "Root/worldMask"; until the engine has an animator its clip
// length is the default 1.5 s and the "Close"/"Open" triggers are skipped, as for a template without one.
#include <functional>

#include "engine/routine/Routine.h"
#include "framework/BaseWindowWrapper.h"

namespace Tarvik {

class WorldMaskWindow : public BaseWindowWrapper<WorldMaskWindow> {
public:
    engine::Ref<engine::GameObject> animFarmMask;
    float animMaskTime = 1.5f;
    std::function<void()> action;
    engine::RoutineHandle coDelayShowMask;

    // Covers the screen, runs `action` while covered, uncovers and closes.
    static void OpenWindow(std::function<void()> action);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Routine DelayShowMask();
};

}  // namespace Tarvik
