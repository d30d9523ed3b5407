#pragma once
// The mechanism of a first-run guide over any enumeration of steps `T`: the current step, the end flag and
// the number of game starts made while the guide had not ended, all saved; moving on one step (at once or
// with the refresh a little later); and three pointers (a finger for interface targets, a finger for world
// targets, an arrow tip) that are shown at targets and hidden.
//
// The guide runs only in the first run of the game: every start while it has not ended raises the start
// count, and a count above 1 ends it at once, also when the player left it half done.
//
// The guide exists in two stages: until `Create()` it has read nothing and reports itself ended (so code
// that asks before the boot made it sees the game as after the guide); `Create()` reads the saved values,
// counts the start and makes the pointers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Enum.h"
#include "framework/LocalSave.h"

namespace TK::Util {

// The pointer objects and what the guide does with them, shared by every kind of guide.
namespace Guide {
// Templates of the pointers.
inline constexpr const char* FingerUIPath = "Prefab/Guide/Finger_UI";
inline constexpr const char* FingerWorldPath = "Prefab/Guide/Finger_World";
inline constexpr const char* ArrowTipPath = "Prefab/Guide/ArrowTip";

// A hidden copy of the template, kept for the process; null (and an error line) when it is missing.
engine::Transform* CreatePointer(const char* path);
// Shows `pointer` under `parent` at unit scale with its origin at the world point `position`.
void ShowUnder(engine::Transform* pointer, engine::Transform* parent, engine::Vector3 position);
// Shows `pointer` at the world point `position`, at the scene root.
void ShowAt(engine::Transform* pointer, engine::Vector3 position);
void Hide(engine::Transform* pointer);
// Turns `pointer` to the main camera's rotation.
void FaceMainCamera(engine::Transform* pointer);
// Runs `fn` after `waitTime` seconds of real time (the game's time scale and pauses do not hold it back).
void AfterRealTime(float waitTime, std::function<void()> fn);
}  // namespace Guide

template <class T>
class BaseTutorial {
public:
    static constexpr const char* FEATURES_OPEN_ID = "FeaturesOpenID";
    static constexpr const char* GAME_COUNT_KEY = "GameCount";
    static constexpr const char* ISEND = "IsEnd";

    BaseTutorial() : strType(std::string(engine::EnumTypeName<T>())) {}
    virtual ~BaseTutorial() { *alive_ = false; }
    BaseTutorial(const BaseTutorial&) = delete;
    BaseTutorial& operator=(const BaseTutorial&) = delete;

    // Reads the saved step, start count and end flag, counts this start while the guide has not ended,
    // makes the hidden pointers, and ends the guide when this is not the first start. Once per process.
    void Create() {
        if (created_) return;
        created_ = true;
        m_featuresOpenID = LocalSave::GetInt(GetSaveKey(FEATURES_OPEN_ID), 0);
        m_gameCount = LocalSave::GetInt(GAME_COUNT_KEY, 0);
        m_isEnd = LocalSave::GetBool(GetSaveKey(ISEND), false);
        if (!m_isEnd) SetGameCount(m_gameCount + 1);
        transUI = engine::Ref<engine::Transform>(Guide::CreatePointer(Guide::FingerUIPath));
        transWorld = engine::Ref<engine::Transform>(Guide::CreatePointer(Guide::FingerWorldPath));
        transScale = engine::Ref<engine::Transform>(Guide::CreatePointer(Guide::ArrowTipPath));
        if (m_gameCount > 1) {
            SetIsEnd(true);
            return;
        }
        InitMsg();
    }
    bool IsCreated() const { return created_; }

    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    // Starts the guide at the saved step.
    virtual void StartBattle() {
        if (!IsInFeature()) return;
        LookCamera();
        RefreshFeature(false);
    }
    // Shows what the current step points at; the base only hides the pointers.
    virtual void RefreshFeature(bool isEnd) {
        if (!isEnd && !IsInFeature()) return;
        HideAll();
    }

    // The guide runs (it has not ended).
    bool IsInFeature() const { return !m_isEnd; }
    T GetCurFeatureType() const { return static_cast<T>(m_featuresOpenID); }
    // True when the guide does not run, else when the step has been reached.
    bool IsFeaturesOpen(T type) const {
        return !IsInFeature() || m_featuresOpenID >= static_cast<int32_t>(type);
    }
    bool IsFeatures(T type) const { return m_featuresOpenID == static_cast<int32_t>(type); }

    // While the guide runs and `type` is the current step: the next step opens and shows at once.
    void CheckFeatureNext(T type) {
        if (!IsInFeature() || GetCurFeatureType() != type) return;
        OpenFeatures(static_cast<int32_t>(type) + 1);
        RefreshFeature(false);
    }
    // As CheckFeatureNext, but the next step shows `waitTime` seconds of real time later; meanwhile the old
    // step's pointers stay as they are.
    void CheckFeatureNextDelay(T type, float waitTime) {
        if (!IsInFeature() || GetCurFeatureType() != type) return;
        OpenFeatures(static_cast<int32_t>(type) + 1);
        std::weak_ptr<bool> alive = alive_;
        Guide::AfterRealTime(waitTime, [this, alive] {
            if (auto a = alive.lock(); a && *a) RefreshFeature(false);
        });
    }
    // While the guide runs and `type` has not been reached: jumps to it and shows it.
    void CheckFeatureOpen(T type) {
        if (!IsInFeature() || IsFeaturesOpen(type)) return;
        OpenFeatures(type);
        RefreshFeature(false);
    }
    void OpenFeatures(T type) { OpenFeatures(static_cast<int32_t>(type)); }
    void OpenFeatures(int32_t typeNum) { SetFeaturesOpenID(typeNum); }
    // Ends the guide: the end flag is saved and the pointers hide.
    void FeatureEnd() {
        if (!m_isEnd) SetIsEnd(true);
        HideAll();
    }

    // The interface finger under `transF`, its origin at the world point `position`.
    void SetUI(engine::Transform* transF, engine::Vector3 position) {
        Guide::ShowUnder(Pointer(transUI, Guide::FingerUIPath), transF, position);
    }
    // The world finger at a world point.
    void SetWorld(engine::Vector3 position) {
        Guide::ShowAt(Pointer(transWorld, Guide::FingerWorldPath), position);
    }
    // The arrow tip under `transF`, at its position.
    void SetScale(engine::Transform* transF) {
        if (transF == nullptr) return;
        Guide::ShowUnder(Pointer(transScale, Guide::ArrowTipPath), transF, transF->position());
    }
    void HideAll() {
        Guide::Hide(transUI.Get());
        Guide::Hide(transWorld.Get());
        Guide::Hide(transScale.Get());
    }
    void LookCamera() { Guide::FaceMainCamera(transWorld.Get()); }

    std::string GetSaveKey(const std::string& key) const { return key + "_" + strType; }

    int32_t FeaturesOpenID() const { return m_featuresOpenID; }
    void SetFeaturesOpenID(int32_t value) {
        m_featuresOpenID = value;
        LocalSave::SetInt(GetSaveKey(FEATURES_OPEN_ID), value);
    }
    int32_t GameCount() const { return m_gameCount; }
    void SetGameCount(int32_t value) {
        m_gameCount = value;
        LocalSave::SetInt(GAME_COUNT_KEY, value);
    }
    bool IsEnd() const { return m_isEnd; }
    void SetIsEnd(bool value) {
        m_isEnd = value;
        LocalSave::SetBool(GetSaveKey(ISEND), value);
    }

    const std::string strType;
    engine::Ref<engine::Transform> transUI;
    engine::Ref<engine::Transform> transWorld;
    engine::Ref<engine::Transform> transScale;

protected:
    // Progress put in place without the store (tests of the parts that ask the guide).
    void SetProgressInMemory(bool running, T step) {
        m_isEnd = !running;
        m_featuresOpenID = static_cast<int32_t>(step);
    }

private:
    // A pointer destroyed with the window it was shown on is made again from its template.
    engine::Transform* Pointer(engine::Ref<engine::Transform>& pointer, const char* path) {
        if (pointer.Get() == nullptr && created_)
            pointer = engine::Ref<engine::Transform>(Guide::CreatePointer(path));
        return pointer.Get();
    }

    int32_t m_featuresOpenID = 0;
    int32_t m_gameCount = 0;
    // Ended until made: nothing runs before the boot has read the saved progress.
    bool m_isEnd = true;
    bool created_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace TK::Util
