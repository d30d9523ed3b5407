/*
 * Drives the mine of the current world: its building stages, its research cycle and the objects
 * that display both. Init builds the views, loads the saved values and refreshes; OnStart reloads
 * them and resumes a running period, and OnReset stops what belongs to the world being left. Stage
 * and research state change through setters that also save, and messages tell the rest of the
 * game. Update steps the one timer that matches the research state, so a state change and the
 * start of its timer belong together.
 */
#include "construction/MeteoriteMgr.h"

#include <algorithm>

#include "construction/ConstructionViewRegistration.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "framework/LocalSave.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "screens/MyAdManager.h"
#include "workers/WorkerMgr.h"

// The world id is read at each call, so a value loads from or saves to whichever world is current
// at that moment. With id 2, "str_State" becomes "MeteoriteState_str_State_2".
std::string MeteoriteMgr::GetSaveKey(std::string_view key) {
    return "MeteoriteState_" + std::string(key) + "_" + std::to_string(FactoryMgr::Instance().GetWorldID());
}

void MeteoriteMgr::SetState(MeteoriteState value) {
    m_State = value;
    LocalSave::SetEnum(GetSaveKey(str_State), value);
}

void MeteoriteMgr::SetResearchState(MeteoriteResearchState value) {
    m_meteoriteResearchState = value;
    LocalSave::SetEnum(GetSaveKey(str_meteoriteResearchState), value);
}

void MeteoriteMgr::Init() {
    timerResearch = TK::Util::Timer();
    timerWait = TK::Util::Timer();
    // The institute's template names the view, UI and mine components; the mine starts before the world view.
    RegisterConstructionViewComponents();
    // A template that cannot be loaded has been logged by the pool; the mine then runs without that object.
    ObjectPool& pool = ObjectPool::Instance();
    objMeteorite = engine::Ref<engine::GameObject>(pool.Get("Meteorite", "Meteorite", false));
    if (objMeteorite)
        colliderMeteorite = engine::Ref<engine::Collider>(objMeteorite->GetComponent<engine::Collider>());
    objMeteoriteProject = engine::Ref<engine::GameObject>(pool.Get("Meteorite", "M Institute", false));
    if (objMeteoriteProject)
        aniDill = engine::Ref<engine::Animator>(
            objMeteoriteProject->GetComponentInChildren<engine::Animator>(true));
    SetDrill(false);
    BuildInstituteViews();
    // Loading has to precede RefreshMeteorite. With m_State still at its default None and more
    // than one worker, the refresh would save Show over the stage already reached.
    LoadData();
    Send::RegisterMsg(SendType::RefreshMeteoriteShow, {this, &MeteoriteMgr::OnRefreshMeteoriteShow});
    RefreshMeteorite();
    RefreshMergeViews();
    RefreshLvObjs();
    meteoriteLiftView->SetData();
}

void MeteoriteMgr::BuildInstituteViews() {
    engine::Transform* institute = objMeteoriteProject ? objMeteoriteProject->transform() : nullptr;
    // A missing path is logged and gives null, which is handed on to the view constructors.
    // Without an institute every lookup gives null silently.
    auto child = [institute](const char* path) -> engine::Transform* {
        engine::Transform* t = institute != nullptr ? institute->Find(path) : nullptr;
        if (t == nullptr && institute != nullptr)
            engine::Log::Warning(std::string("MeteoriteMgr: the institute has no ") + path);
        return t;
    };
    engine::Transform* panel = child("Basic/Base/Elevator_A/Space_lift/MeteoritesCUI");
    engine::Transform* lift = child("Basic/Base/Elevator_A/Space_lift");
    // The lift view holds a raw pointer to the panel, so the old lift goes before the panel it
    // points to is replaced.
    meteoriteLiftView.reset();
    meteoritesCUI = std::make_unique<MeteoritesCUI>(panel != nullptr ? panel->gameObject() : nullptr);
    meteoriteLiftView = std::make_unique<MeteoriteLiftView>(lift != nullptr ? lift->gameObject() : nullptr,
                                                            meteoritesCUI.get(), child("Basic/MineStart"),
                                                            child("Basic/MineEnd"));
    meteoriteLvObjs.clear();
    metObjDic.clear();
    meteoriteMergeViews.clear();
    if (objMeteoriteProject) {
        for (MeteoriteLvObj* obj : objMeteoriteProject->GetComponentsInChildren<MeteoriteLvObj>(true)) {
            // The pieces must be collected before RefreshLvObjs asks whether this level is shown.
            obj->OnInit();
            meteoriteLvObjs.emplace_back(obj);
            metObjDic[obj->type].emplace_back(obj);
        }
        for (auto& [type, group] : metObjDic) {
            // RefreshLvObjs walks each group backwards and relies on this ascending order. Objects
            // of equal level keep the order in which they were found.
            std::stable_sort(group.begin(), group.end(),
                             [](const auto& a, const auto& b) { return a->Lv < b->Lv; });
        }
        for (MeteoriteMergeView* view :
             objMeteoriteProject->GetComponentsInChildren<MeteoriteMergeView>(true))
            meteoriteMergeViews.emplace_back(view);
    }
}

// Merged models are checked before lower levels are hidden. A hidden piece makes IsAllShow false,
// so the other order could block a merge that covers such a piece.
void MeteoriteMgr::OnRefreshMeteoriteShow() {
    RefreshMeteorite();
    RefreshMergeViews();
    RefreshLvObjs();
}

void MeteoriteMgr::RefreshLvObjs() {
    for (auto& [type, group] : metObjDic) {
        bool above = false;
        // Walks from the highest level down. With levels 1 and 2 shown and 3 not, level 3 is
        // passed over, level 2 sets `above`, and level 1 is hidden.
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            MeteoriteLvObj* obj = it->Get();
            if (obj == nullptr) continue;
            if (above) {
                obj->SetActive(false);
            } else if (obj->IsActive()) {
                above = true;
            }
        }
    }
}

void MeteoriteMgr::RefreshMergeViews() {
    for (auto& view : meteoriteMergeViews) {
        if (MeteoriteMergeView* v = view.Get()) v->RefreshView();
    }
}

void MeteoriteMgr::CollectMoney(float mul) {
    if (meteoriteLiftView) meteoriteLiftView->Collect(mul);
}

void MeteoriteMgr::LoadData() {
    int32_t stage = LocalSave::GetInt(GetSaveKey(str_State), 0);
    // Out-of-range stages go to the nearest end: 12 is read as 8 and -3 as 0. Only the value in
    // memory is corrected here; the save keeps the old number until the next SetState.
    if (stage < 0 || stage > static_cast<int32_t>(MeteoriteState::EX06Build)) {
        const int32_t clamped = stage < 0 ? 0 : static_cast<int32_t>(MeteoriteState::EX06Build);
        engine::Log::Warning("MeteoriteMgr: saved stage " + std::to_string(stage) +
                             " is out of range, read as " + std::to_string(clamped));
        stage = clamped;
    }
    m_State = static_cast<MeteoriteState>(stage);
    int32_t research = LocalSave::GetInt(GetSaveKey(str_meteoriteResearchState), 0);
    // Unlike the stage, a bad value falls back to None at either end. RefreshMeteorite then turns
    // None into Send once the mine is open.
    if (research < 0 || research > static_cast<int32_t>(MeteoriteResearchState::CD)) {
        engine::Log::Warning("MeteoriteMgr: saved research state " + std::to_string(research) +
                             " is out of range, read as None");
        research = 0;
    }
    m_meteoriteResearchState = static_cast<MeteoriteResearchState>(research);
    m_researchTime = LocalSave::GetFloat(GetSaveKey(str_researchTime), 0.0f);
    m_waitTime = LocalSave::GetFloat(GetSaveKey(str_waitTime), 0.0f);
    m_researchMoney = LocalSave::GetDouble(GetSaveKey(str_researchMoney), 0.0);
}

// LoadData must come first, because Clock picks the timer from the research state and back-dates
// it by the loaded elapsed time.
void MeteoriteMgr::OnStart() {
    LoadData();
    Clock();
}

void MeteoriteMgr::OnReset() {
    nowInResearcherCout = 0;
    // Clearing this makes the next refresh of an open mine update the navigation graph again.
    isShow = false;
    // The old world's research or cooldown must not run on beside the new world's (its end would fire too).
    timerResearch.Stop();
    timerWait.Stop();
    if (meteoriteLiftView) meteoriteLiftView->ClearData();
    for (auto& view : meteoriteMergeViews) {
        if (MeteoriteMergeView* v = view.Get()) v->Reset();
    }
}

void MeteoriteMgr::RefreshMeteorite() {
    const int32_t workers = WorkerMgr::Instance().GetCanUseViewCount();
    // This flag follows the current worker count both ways, while the stage is not taken back to
    // None here when workers drop.
    canUseMeteorite = workers > 1;
    if (workers > 1 && m_State == MeteoriteState::None) {
        SetState(MeteoriteState::Show);
        Send::SendMsg(SendType::FirshShowMeteorite);
    }
    // The finished part is looked up for the stage before the step: at BaseBuild (2) a completed
    // part moves the mine to EX01Build (3). The upper bound keeps the step from passing EX06Build.
    if (m_State >= MeteoriteState::Show && m_State <= MeteoriteState::EX05Build) {
        const BuildingItemData* part = GetBuildItemData();
        if (part != nullptr && part->IsMax()) BuildMeteoriteComplete();
    }
    if (objMeteorite) objMeteorite->SetActive(m_State > MeteoriteState::None);
    // The institute stands beside the rock: nothing of the mine shows before it opens.
    if (objMeteoriteProject) objMeteoriteProject->SetActive(m_State > MeteoriteState::None);
    if (!isShow) {
        if (m_State == MeteoriteState::None) {
            SetDrill(false);
            return;
        }
        isShow = true;
        // The rock now blocks the ground it stands on.
        engine::NavGraph* graph = engine::NavGraph::Active();
        if (graph != nullptr && colliderMeteorite) graph->UpdateGraphs(colliderMeteorite->bounds());
    }
    // Runs after the stage update above, so a mine opened in this very call is ready for research
    // at once.
    if (m_State > MeteoriteState::None && m_meteoriteResearchState == MeteoriteResearchState::None)
        SetResearchState(MeteoriteResearchState::Send);
    SetDrill(m_State > MeteoriteState::Show);
}

void MeteoriteMgr::SetDrill(bool running) {
    if (aniDill) aniDill->SetEnabled(running);
}

void MeteoriteMgr::BuildMeteoriteComplete() {
    SetState(static_cast<MeteoriteState>(static_cast<int32_t>(m_State) + 1));
    // Sent after SetState, so the message carries the new stage, not the one whose part was
    // completed.
    Send::SendMsg(SendType::BuildMeteoriteComplete, FactoryMgr::Instance().GetWorldID(), m_State);
}

bool MeteoriteMgr::HasTask() const {
    return TaskMgr::Instance().HaveExtraTask();
}

BuildingItemData* MeteoriteMgr::GetBuildItemData() const {
    if (m_State < MeteoriteState::Show || m_State > MeteoriteState::EX05Build) return nullptr;
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (world == nullptr) return nullptr;
    // The part ids follow the stage numbers: Show (1) gives 87 and EX05Build (7) gives 93.
    // Reordering either enum would pick the wrong part.
    const auto item = static_cast<BuildingUnlockedItem>(86 + static_cast<int32_t>(m_State));
    return world->buildingInfo->GetBuildingDataFromUnlockedItem(item);
}

bool MeteoriteMgr::IsBuildItemCanCost() const {
    const BuildingItemData* part = GetBuildItemData();
    return part != nullptr && CurrencyMgr::Instance().Coin() >= part->RefData->BuildCost;
}

bool MeteoriteMgr::CanBuild() const {
    // At EX06Build there is no part left, so the answer is false. Before the mine opens it is
    // false for the same reason.
    return !TaskMgr::Instance().HaveExtraTask() && m_State <= MeteoriteState::EX05Build &&
           IsBuildItemCanCost();
}

bool MeteoriteMgr::BuildMeteorite() {
    BuildingItemData* part = GetBuildItemData();
    if (part == nullptr) return false;
    // Checked before any coins are taken, so asking again for a running or finished stage costs
    // nothing.
    if (TaskMgr::Instance().HasTask(part) || part->IsMax()) {
        engine::Log::Warning("MeteoriteMgr.BuildMeteorite: stage " + RefEnumName(m_State) +
                             " is already built or being built");
        return false;
    }
    // The balance is tested here as well, so callers need not ask CanBuild first. A balance equal
    // to the cost is enough.
    if (CurrencyMgr::Instance().Coin() < part->RefData->BuildCost) return false;
    CurrencyMgr::Instance().AddCoin(-part->RefData->BuildCost);
    TaskMgr::Instance().AddExtraTask(part, false);
    return true;
}

void MeteoriteMgr::Clock() {
    // The saved elapsed time back-dates the timer, so a resumed period ends after what was left of it.
    if (m_meteoriteResearchState == MeteoriteResearchState::UnderResearch) {
        // With 120 s saved of the 300 s, the research ends 180 s from now.
        timerResearch.AddTimePointDurationRepeat(
            maxResearchTime, 1.0f, [this] { OnResearchTick(); }, [this] { OnResearchEnd(); }, m_researchTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearch);
        Send::SendMsg(SendType::RefreshMeteoriteResearchTime, 0.0f, maxResearchTime);
    } else if (m_meteoriteResearchState == MeteoriteResearchState::CD) {
        timerWait.AddTimePointDurationRepeat(
            maxWaitTime, 1.0f, [this] { OnWaitTick(); }, [this] { OnWaitEnd(); }, m_waitTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearch);
        Send::SendMsg(SendType::RefreshMeteoriteResearchWaitTime, 0.0f, maxWaitTime);
    }
}

void MeteoriteMgr::Update(float deltaTime) {
    // Only the timer of the current state is stepped. Send and GetMoney step neither, as they wait
    // for a call from outside.
    if (m_meteoriteResearchState == MeteoriteResearchState::CD) {
        timerWait.Update();
    } else if (m_meteoriteResearchState == MeteoriteResearchState::UnderResearch) {
        timerResearch.Update();
    }
    // Before the base stage stands the lift stands still: ore clock, wait and platform alike.
    if (m_State > MeteoriteState::Show && meteoriteLiftView) meteoriteLiftView->Update(deltaTime);
}

void MeteoriteMgr::OnResearchTick() {
    // The elapsed time is saved at each one-second tick, so an interrupted research resumes close
    // to where it stopped.
    m_researchTime = timerResearch.Elapsed();
    LocalSave::SetFloat(GetSaveKey(str_researchTime), m_researchTime);
    Send::SendMsg(SendType::RefreshMeteoriteResearchTime, m_researchTime, maxResearchTime);
}

void MeteoriteMgr::OnWaitTick() {
    m_waitTime = timerWait.Elapsed();
    LocalSave::SetFloat(GetSaveKey(str_waitTime), m_waitTime);
    Send::SendMsg(SendType::RefreshMeteoriteResearchWaitTime, m_waitTime, maxWaitTime);
}

void MeteoriteMgr::OnResearchEnd() {
    // The state changes before the messages go out, so listeners that read it find GetMoney. The
    // earned total stays until ResearchOk.
    SetResearchState(MeteoriteResearchState::GetMoney);
    // Zeroed in memory and in the save, because Clock would otherwise start the next research
    // part-way through.
    m_researchTime = 0.0f;
    LocalSave::SetFloat(GetSaveKey(str_researchTime), 0.0f);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::OnWaitEnd() {
    // Back to Send, from which SendResearch can start a new round.
    SetResearchState(MeteoriteResearchState::Send);
    m_waitTime = 0.0f;
    LocalSave::SetFloat(GetSaveKey(str_waitTime), 0.0f);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

void MeteoriteMgr::SendResearch() {
    // Ignored in any other state, so a repeated call cannot start a second timer. The state is set
    // before Clock, which chooses its timer by it.
    if (m_meteoriteResearchState != MeteoriteResearchState::Send) return;
    SetResearchState(MeteoriteResearchState::UnderResearch);
    Clock();
}

void MeteoriteMgr::ResearchOk() {
    // Accepted only while a result waits. The total is cleared here, so the next research counts
    // from zero.
    if (m_meteoriteResearchState != MeteoriteResearchState::GetMoney) return;
    SetResearchState(MeteoriteResearchState::CD);
    ResetResearchMoney();
    Clock();
}

void MeteoriteMgr::ResearchSkip() {
    MyAdManager::ShowRewardAD(
        ADRewardType::MeteoriteResearchSkip,
        [this]() {
            // The reward arrives after the advert, when the cooldown may already have ended or the
            // world changed, so the state is tested again here.
            if (m_meteoriteResearchState != MeteoriteResearchState::CD) return;
            // Completing the timer runs the cooldown's end; a cooldown whose timer is not running yet still
            // drops its saved elapsed time, or the next cooldown would start part-way through.
            if (timerWait.InUse()) {
                timerWait.Complete();
            } else {
                OnWaitEnd();
            }
            SetResearchState(MeteoriteResearchState::Send);
            Send::SendMsg(SendType::RefreshMeteoriteResearch);
        },
        nullptr);
}

void MeteoriteMgr::AddResearchMoney(double money) {
    // Coins reported outside a running research are dropped, not kept for the next one.
    if (m_meteoriteResearchState != MeteoriteResearchState::UnderResearch) return;
    m_researchMoney += money;
    LocalSave::SetDouble(GetSaveKey(str_researchMoney), m_researchMoney);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::ResetResearchMoney() {
    m_researchMoney = 0.0;
    LocalSave::SetDouble(GetSaveKey(str_researchMoney), 0.0);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::AddInResearcher() {
    nowInResearcherCout += 1;
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

void MeteoriteMgr::RemoveInResearcher() {
    // A researcher may leave after OnReset or ClearInResearcher has zeroed the count; the test
    // keeps it from going negative.
    if (nowInResearcherCout > 0) nowInResearcherCout -= 1;
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

int32_t MeteoriteMgr::GetOreLv() const {
    // Stages 0 to 3 give level 1, EX02Build to EX04Build (4 to 6) give 2, and EX05Build and
    // EX06Build (7 and 8) give 3.
    if (m_State < MeteoriteState::EX02Build) return 1;
    if (m_State < MeteoriteState::EX05Build) return 2;
    return 3;
}
