#pragma once
// The boot object: the one scene component that starts the game, ticks the game managers every frame and
// saves when the application is paused, loses focus or quits. It carries the routine host and the sound
// player on its own scene object, which survives scene loads.
//
// Start-up runs over several frames from the first one: tables, the loading state, then language, settings,
// sound, every manager's `Init` in a fixed order, the tutorial, the start pass, the main state and the
// offline evaluation; one frame later the frame loop begins. A world change calls `OnReset` and, once the new
// world stands, `OnStart` again.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"

namespace Engine {

class Launch : public SingletonMonoBehavior<Launch> {
public:
    static constexpr std::string_view FirstLaunchKey = "isFirstTime";

    // The start pass of a world: the wallet reads its saved values, then the managers start.
    void OnStart();
    // The reset pass before a world change.
    void OnReset();
    // Whether this run is the first run of the game on the device; asked once, the answer holds for the
    // whole process and "isFirstTime" is written 0 for every later run.
    static bool IsFirstLaunch();

    bool isAllInit = false;

    // Every manager step the boot runs ("TimeMgr.Init", "WorkerMgr.OnStart", "TimeMgr.Update", ...) is
    // reported here first, so the exact order can be followed (tests, the debug overlay). Empty by default.
    static inline std::function<void(std::string_view step)> stepTrace;

    // Test reset of the cached first-launch answer, as a new process would start.
    static void ForgetFirstLaunchForTests() { isFirstLaunch.reset(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void OnInit();
    void UpdateView();
    static engine::Routine InitClient(engine::Ref<Launch> self);
    static engine::Routine InitLogic(engine::Ref<Launch> self);
    static engine::Routine RefDataInit();
    void SaveAndStamp();

    static inline std::optional<bool> isFirstLaunch;
};

}  // namespace Engine
