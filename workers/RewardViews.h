#pragma once
// The characters the timed advert offers bring into the base, and the transport robot. While an offer is
// shown its character flies in to its offer point, turns to the camera and waits; a tap then opens the
// advert-reward window for that offer. Once hired, the manager roams the base and every worker walks at
// double speed; the extra worker works like an ordinary worker at 1.5 times the speed with a 1.5 times
// larger bag. When the offer ends they walk back to where they came from. The meteorite worker of the
// "ExtraMeteoriteWorker" offer works the same way on the meteorite's stages only: it walks off whenever the
// meteorite has no job (or stands complete) and comes back when a new stage job opens. The robot is an
// ordinary worker with its own look.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "screens/ADRewardType.h"
#include "workers/WorkerView.h"

class ADRewardInfo;

// The manager of the "Manager" offer.
class ManagerRewardView : public WorkerView {
public:
    ManagerRewardView(engine::GameObject* go, engine::Vector3 startPos, int32_t id);

    void SetData() override;
    void ClearData() override;
    void Assembly() override;
    void SetTransition() override {}
    void SetStartState() override;
    void OnClickEvent() override;
    void RefreshFly() override {}
    bool GetFlyValue() override { return false; }
    void RefreshSpeed() override {}
    void Update() override;

    // In (or on its way to) its offer pose.
    bool IsInAD() const;
    // The offer was hidden: the manager stops working and walks back to its entry point.
    void Recycle();
    // The current roaming target drawn by the world's factory id (unchanged for a world without a list).
    void DrawRoamingTarget();

    float randomTime = 3.0f;
    // Not read: the manager's animation follows its states.
    int32_t animState = 0;
    ADRewardInfo* rewardInfo = nullptr;
    engine::Ref<engine::GameObject> lightEffect;
    engine::Vector3 WorkerPos;
    engine::Vector3 startPos{0.0f, 0.0f, -23.0f};
    engine::Vector3 adPos{0.42f, 0.0f, -1.7f};
    std::vector<engine::Vector3> randomPos_w1;
    std::vector<engine::Vector3> randomPos_w2;

private:
    bool working_ = false;
};

// The extra worker of the "ExtraWorker" offer.
class WorkerRewardView : public WorkerView {
public:
    WorkerRewardView(engine::GameObject* go, engine::Vector3 startPos, int32_t id);

    void SetData() override;
    void ClearData() override;
    void Assembly() override;
    void SetTransition() override;
    void SetStartState() override;
    void OnClickEvent() override;
    void Update() override;
    float GetSpeedMultiplier() const override { return 1.5f; }
    int32_t GetBagCapacityMultiplier() const override { return 2; }

    bool IsInAD() const;

    ADRewardInfo* rewardInfo = nullptr;
    engine::Ref<engine::GameObject> speakGO;
    // Kept beside `useADHide`; nothing reads it.
    bool isRecycle = false;
    engine::Vector3 startPos{0.0f, 0.0f, -22.0f};
    engine::Vector3 adPos{-0.42f, 0.0f, -1.7f};
    // The character should leave (its offer ended or was hidden).
    bool useADHide = false;
};

// The meteorite worker of the "ExtraMeteoriteWorker" offer. It takes only the meteorite's stage jobs. While
// the meteorite has no job or stands complete it walks to its entry point (`ADMetHide`, after finishing a
// fetch or delivery under way) and waits there; a new stage job brings it back into its pose, and straight
// back to work while its offer is in use.
class MeteoriteRewardView : public WorkerView {
public:
    MeteoriteRewardView(engine::GameObject* go, engine::Vector3 startPos, int32_t id);

    void SetData() override;
    void ClearData() override;
    // Meteorite jobs only, never an ordinary one.
    void GetTask() override;
    void Assembly() override;
    void SetTransition() override;
    void SetStartState() override;
    void OnClickEvent() override;
    float GetSpeedMultiplier() const override { return 1.5f; }
    int32_t GetBagCapacityMultiplier() const override { return 2; }

    bool IsInAD() const;
    // Its offer shows again while it exists: its job given back, the pose starts over from where it stands.
    void Reset();
    // The meteorite has work for it: not complete and a stage job open.
    static bool MeteoriteHasWork();

    ADRewardInfo* rewardInfo = nullptr;
    engine::Ref<engine::GameObject> speakGO;
    // Kept beside `useADHide`; nothing reads it.
    bool isRecycle = false;
    engine::Vector3 startPos{0.0f, 0.0f, -24.0f};
    engine::Vector3 adPos{5.0f, 0.0f, -10.0f};
    // Cleared when hired; the meteorite worker leaves only through the meteorite's own rule.
    bool useADHide = false;

private:
    // The hire in progress when the pose is entered while the offer is in use.
    void Hire();
};

// The transport robot: an ordinary worker with its own look.
class RobView : public WorkerView {
public:
    using WorkerView::WorkerView;
};

namespace reward_views {

// The offer pose shared by the reward characters: fly to `adPos` at double speed, turn to the camera,
// wait with `marker` shown. With `work`, a fourth sub-state entered once `hired()` holds. `onFlyIn` runs
// each time the flight in begins.
std::unique_ptr<engine::fsm::State> BuildADShow(WorkerView& owner, engine::Vector3 adPos,
                                                engine::Ref<engine::GameObject>* marker,
                                                std::unique_ptr<engine::fsm::State> work,
                                                std::function<bool()> hired,
                                                std::function<void()> onFlyIn = {});
// The leave walk: to `startPos` at double speed, then idle there; `beforeEnter` runs first.
std::unique_ptr<engine::fsm::State> BuildADHide(WorkerView& owner, engine::Vector3 startPos,
                                                std::function<void()> beforeEnter);

}  // namespace reward_views
