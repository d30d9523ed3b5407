#pragma once
// The world camera: one perspective camera that pans with a one-finger drag (or a mouse drag) and zooms by
// field of view (20 to 45) with a pinch or the mouse wheel, within bounds that follow the zoom. On top of
// the camera base it adds the base's own rules:
// - a wide look-out view (field of view 60) near the far edge of the second scene theme once its building
//   grade reaches 7: on within 1 unit of the far edge, off again 5 or more away, kept in between;
// - `RefreshLookMeteoriteView` whenever the view crosses z = -14 between the base and the meteorite mine
//   (once the mine has started);
// - a timed move to a point that holds gestures for a while (`SetTargetPos`);
// - a pinch reported to the tutorial (`onPinch`).
// The checks run at most once per 0.2 s of game time.
#include <functional>

#include "engine/tween/Tween.h"
#include "framework/BaseCameraMsgDoubleFinger.h"
#include "framework/Timer.h"

class CameraCtrl : public TK::Util::BaseCameraMsgDoubleFinger {
public:
    static constexpr float CheckInterval = 0.2f;
    static constexpr float MeteoriteLineZ = -14.0f;
    static constexpr int32_t LookOutTheme = 2;
    static constexpr int32_t LookOutGrade = 7;
    static constexpr float CAMERA_VIEWOFVIEW_SPEED = 1.0f;

    explicit CameraCtrl(engine::Camera* camera);
    ~CameraCtrl() override;

    void Update() override;
    void LookOut(bool value);
    // Flies to the x and z of `pos` at the camera's height in 0.5 s and holds gestures `waitTime` seconds
    // from now; nothing on the planet screen.
    void SetTargetPos(engine::Vector3 pos, float waitTime);
    bool IsLookMeteorite() const { return isLookMeteorite; }

    float OutLookFieldOfView = 60.0f;
    float MinTolerance = 1.0f;
    float MaxTolerance = 5.0f;
    bool isLookOut = false;
    TK::Util::Timer checkTimer;
    bool isLookMeteorite = false;
    // Runs when a pinch changed the zoom in a frame; by default the tutorial leaves its drag step a second
    // later.
    std::function<void()> onPinch;

private:
    void RunChecks();
    engine::Tween fovTween_;
    engine::Tween moveTween_;
    engine::Tween holdTween_;
};
