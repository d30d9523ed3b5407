#pragma once
// The meteorite mine of the current world: it shows once the base has more than one worker, its institute is
// built in seven stages (extra jobs that complete as soon as their last material arrives), and built stages
// open a research cycle: 300 s of research, a result to confirm, then a 1,200 s cooldown an advert can skip.
// Stage and research state are saved per world at every change. The manager is a scene component; research
// and cooldown run on two stepped timers over game time, so they stand still while the game is paused.
//
// The manager also owns the rock and the institute, both taken from the object pool at start-up: the rock
// shows exactly while the mine is open, and the institute's drill runs once the base stage stands. The
// institute carries the ore lift with its money panel (run every frame once the base stage stands), the
// level objects (only the highest shown level of each group stays) and the merged models.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "construction/BuildingItemData.h"
#include "construction/MeteoriteLiftView.h"
#include "construction/MeteoriteLvObj.h"
#include "construction/MeteoriteMergeView.h"
#include "construction/MeteoritesCUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/text/Enum.h"
#include "framework/SingletonMonoBehavior.h"
#include "framework/Timer.h"

enum class MeteoriteState : int32_t {
    None = 0,
    Show = 1,
    BaseBuild = 2,
    EX01Build = 3,
    EX02Build = 4,
    EX03Build = 5,
    EX04Build = 6,
    EX05Build = 7,
    EX06Build = 8,
};

enum class MeteoriteResearchState : int32_t {
    None = 0,
    Send = 1,
    UnderResearch = 2,
    GetMoney = 3,
    CD = 4,
};

ENGINE_ENUM_NAMES(MeteoriteState, None, Show, BaseBuild, EX01Build, EX02Build, EX03Build, EX04Build,
                  EX05Build, EX06Build)

ENGINE_ENUM_NAMES(MeteoriteResearchState, None, Send, UnderResearch, GetMoney, CD)

class MeteoriteMgr : public SingletonMonoBehavior<MeteoriteMgr> {
public:
    static constexpr std::string_view str_State = "str_State";
    static constexpr std::string_view str_meteoriteResearchState = "str_meteoriteResearchState";
    static constexpr std::string_view str_researchTime = "str_researchTime";
    static constexpr std::string_view str_waitTime = "str_waitTime";
    static constexpr std::string_view str_researchMoney = "str_researchMoney";

    MeteoriteMgr() = default;

    // Makes both timers, takes the rock and the institute from the pool, loads the current world's values,
    // listens for RefreshMeteoriteShow and refreshes.
    void Init();
    // Every start pass: reload the current world's values and resume a running research or cooldown.
    void OnStart();
    // The world change: researchers out, not shown, both timers stopped, the ore lift emptied and the merged
    // models taken away.
    void OnReset();
    // The boot object's per-frame step: ticks the timer of the running research or cooldown. The timers
    // read game time themselves; the frame's delta is for the ore lift.
    void Update(float deltaTime);

    // Shows the meteorite once more than one worker serves, completes a finished stage (one per call),
    // readies the research and sets the rock's visibility and the drill.
    void RefreshMeteorite();

    bool IsMeteoriteBuild() const { return m_State > MeteoriteState::None; }
    bool IsMeteoriteBuildComplete() const { return m_State == MeteoriteState::EX06Build; }
    bool HasTask() const;
    // The current stage's part; null before the meteorite shows and once every stage stands.
    BuildingItemData* GetBuildItemData() const;
    bool IsBuildItemCanCost() const;
    bool CanBuild() const;
    // Pays the current stage and opens its job; false when it cannot be paid or already runs.
    bool BuildMeteorite();

    void SendResearch();
    void ResearchOk();
    void ResearchSkip();
    bool IsResearch() const { return m_meteoriteResearchState == MeteoriteResearchState::UnderResearch; }
    // The ore lift's money waiting to be collected, and its collection times `mul` (nothing without a lift).
    double GetOreMoney() const { return meteoriteLiftView ? meteoriteLiftView->GetOreMoney() : 0.0; }
    void CollectMoney(float mul);
    // Keeps only the highest shown level of each group of the institute's level objects.
    void RefreshLvObjs();
    void RefreshMergeViews();
    // The coins researchers earned at the meteorite, counted only while the research runs.
    void AddResearchMoney(double money);
    void ResetResearchMoney();

    // The institute's researcher places: one per stage reached.
    int32_t GetResearcherCount() const { return static_cast<int32_t>(m_State); }
    void AddInResearcher();
    void RemoveInResearcher();
    int32_t GetNowInResearcherCount() const { return nowInResearcherCout; }
    void ClearInResearcher() { nowInResearcherCout = 0; }
    int32_t GetOreLv() const;

    MeteoriteState State() const { return m_State; }
    void SetState(MeteoriteState value);
    MeteoriteResearchState ResearchState() const { return m_meteoriteResearchState; }
    void SetResearchState(MeteoriteResearchState value);
    // "MeteoriteState_{key}_{world}".
    static std::string GetSaveKey(std::string_view key);

    // Seconds of research still to run, or of cooldown (0 when that timer is not running).
    float ResearchTimeLeft() const {
        return timerResearch.InUse() ? maxResearchTime - timerResearch.Elapsed() : 0.0f;
    }
    float WaitTimeLeft() const { return timerWait.InUse() ? maxWaitTime - timerWait.Elapsed() : 0.0f; }

    // The drill animator is switched on (false without an institute).
    bool IsDrillRunning() const { return aniDill.Get() != nullptr && aniDill->enabled(); }

    engine::Ref<engine::GameObject> objMeteorite;
    engine::Ref<engine::Collider> colliderMeteorite;
    bool isShow = false;
    engine::Ref<engine::GameObject> objMeteoriteProject;
    bool canUseMeteorite = false;
    MeteoriteState m_State = MeteoriteState::None;
    MeteoriteResearchState m_meteoriteResearchState = MeteoriteResearchState::None;
    float maxResearchTime = 300.0f;
    float m_researchTime = 0.0f;
    TK::Util::Timer timerResearch;
    float maxWaitTime = 1200.0f;
    float m_waitTime = 0.0f;
    TK::Util::Timer timerWait;
    double m_researchMoney = 0.0;
    // The institute's drill (its child "Basic/Drill").
    engine::Ref<engine::Animator> aniDill;
    std::unique_ptr<MeteoriteLiftView> meteoriteLiftView;
    std::unique_ptr<MeteoritesCUI> meteoritesCUI;
    int32_t nowInResearcherCout = 0;
    std::vector<engine::Ref<MeteoriteLvObj>> meteoriteLvObjs;
    std::map<MeteoriteUpType, std::vector<engine::Ref<MeteoriteLvObj>>> metObjDic;
    std::vector<engine::Ref<MeteoriteMergeView>> meteoriteMergeViews;

protected:
    // The engine's own per-frame call stays unused: the boot object steps the mine in its frame order.
    using engine::Behaviour::Update;

private:
    void LoadData();
    void Clock();
    void OnResearchTick();
    void OnWaitTick();
    void OnResearchEnd();
    void OnWaitEnd();
    void BuildMeteoriteComplete();
    void OnRefreshMeteoriteShow();
    void BuildInstituteViews();
    void SetDrill(bool running);
};
