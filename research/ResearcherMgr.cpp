/*
 * Creates the researchers of a world from the ordered profiles, keeps their number up to the
 * buildings' need and works out their pay. Bus messages and OnStart lead to
 * ReplenishResearcherCount, which either creates researchers at once or asks for the ship, whose
 * walk-out creates them one by one. Both ways end in CreateResearcherWithProfile, which adds to
 * the in-use list that counts, speed changes and totals rely on. `_currentProfileIndex` must match
 * that list, so it is recomputed whenever the profiles are reloaded.
 */
#include "research/ResearcherMgr.h"

#include <algorithm>
#include <set>

#include "construction/BuildingInfo.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "framework/ListUtil.h"
#include "framework/Send.h"
#include "research/ResearchDialogueMgr.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearcherAstarProxy.h"
#include "screens/ADRewardMgr.h"

namespace {

const BuildingInfo* CurrentBuildings() {
    // Null without a current world; callers then fall back to no need for researchers and a
    // multiplier of 1.
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    return world != nullptr ? world->buildingInfo.get() : nullptr;
}

float CurrentInterMul() {
    const BuildingInfo* buildings = CurrentBuildings();
    return buildings != nullptr ? buildings->GetInterMul() : 1.0f;
}

}  // namespace

void ResearcherMgr::Init() {
    RefreshProfilePools();
    Send::RegisterMsg(SendType::ReplenishResearcherCount, {this, &ResearcherMgr::OnReplenishResearcherCount});
    Send::RegisterMsg(SendType::ApplyResearcherIncomeUpgrade,
                      {this, &ResearcherMgr::OnApplyResearcherIncomeUpgrade});
    Send::RegisterMsg(SendType::ApplyResearcherSpeedUpgrade,
                      {this, &ResearcherMgr::OnApplyResearcherSpeedUpgrade});
}

void ResearcherMgr::OnStart() {
    RefreshProfilePools();
    // Before the message, so its receivers already see the new count.
    ReplenishResearcherCount(true);
    Send::SendMsg(SendType::RefreshResearcherCount);
}

void ResearcherMgr::OnReset() {
    // A walk-out of the old world must not go on creating researchers at its landing point.
    StopAllCoroutines();
    index = 0;
    researcherNames.clear();
    for (ResearcherCtrl* researcher : reasearcherInUseList)
        researcher->OnReset();
    // `_researcherCtrlDict` is left filled on purpose of reuse: the next world finds the same
    // object under the same profile id.
    reasearcherInUseList.clear();
    _movingResearchers.clear();
    _currentProfileIndex = 0;
    _pendingResearcherCount = 0;
    m_IncomeMultiplier = 1.0f;
    m_CollectionIncomeMultiplier = 1.0f;
    // Set directly because the in-use list is empty by now and there is nobody to refresh.
    m_WorkSpeedMultiplier = 1.0f;
    // Cleared by hand, since the stopped walk-out no longer reaches the line that does it.
    _isProcessingResearcherMovement = false;
    // Comes after the list is emptied: profiles still counted as in use would be skipped in the
    // new world.
    RefreshProfilePools();
}

void ResearcherMgr::OnReplenishResearcherCount(const MsgArgs& /*args*/) {
    ReplenishResearcherCount(false);
}

void ResearcherMgr::OnApplyResearcherIncomeUpgrade(const MsgArgs& args) {
    if (args.empty()) return;
    // A value of another type leaves the factor alone. Pay reads the factor when it is calculated,
    // so nobody has to be told, unlike with the speed.
    if (auto value = args[0].TryGet<float>()) m_IncomeMultiplier = *value;
}

void ResearcherMgr::OnApplyResearcherSpeedUpgrade(const MsgArgs& args) {
    if (args.empty()) return;
    if (auto value = args[0].TryGet<float>()) SetWorkSpeedMultiplier(*value);
}

// With 5 needed and 3 present, start-up creates 2 at once; later the 2 become pending and the ship
// is asked. Surplus researchers are not removed.
void ResearcherMgr::ReplenishResearcherCount(bool isStartUp) {
    const int32_t needed = GetPortResearcherCount();
    if (GetResearcherCount() >= needed) return;
    if (!isStartUp) {
        RefreshPendingResearcherCount();
        Send::SendMsg(SendType::ResearchShipTransportRequest);
        return;
    }
    // Fixed before the loop, because each creation raises the count.
    const int32_t missing = needed - GetResearcherCount();
    for (int32_t i = 0; i < missing; ++i)
        CreateResearcher();
}

void ResearcherMgr::CreateResearcher() {
    // Taken before the creation, so the first fallback spot has x = -2.76, the second -2.26.
    const int32_t before = GetResearcherCount();
    std::vector<ResearchInterCtrl*> candidates;
    for (ResearchInterCtrl* point : ResearchInterMgr::Instance().Ctrls()) {
        // Collected anew for each researcher, as an earlier one may have taken a point in the
        // meantime.
        if (point->CanUse()) candidates.push_back(point);
    }
    ResearchInterCtrl* point = candidates.empty() ? nullptr : TK::Util::ListUtil::RandomValue(candidates);
    const engine::Vector3 position =
        point != nullptr ? point->transform()->position() : FallbackPosition(before);
    ResearcherCtrl* researcher = CreateResearcherAtPosition(position);
    if (researcher == nullptr) return;
    // A researcher without a point stays where it stands and looks for one by itself.
    if (point != nullptr) researcher->TeleportToInteraction(point);
}

ResearcherCtrl* ResearcherMgr::CreateResearcherAtPosition(engine::Vector3 position) {
    // Running out of profiles is a normal end; callers must expect null.
    if (_currentProfileIndex >= static_cast<int32_t>(_orderedProfiles.size())) return nullptr;
    const ResearchDialogueContent::ProfilePtr profile =
        _orderedProfiles[static_cast<size_t>(_currentProfileIndex)];
    ResearcherCtrl* researcher = CreateResearcherWithProfile(position, *profile);
    _currentProfileIndex += 1;
    return researcher;
}

ResearcherCtrl* ResearcherMgr::CreateResearcherWithProfile(engine::Vector3 position,
                                                           const ResearcherDialogueProfile& profile) {
    // A new profile id gets an empty slot, which the next line fills. Two profiles with the same
    // id would share one object.
    engine::Ref<ResearcherCtrl>& slot = _researcherCtrlDict[profile.ProfileId()];
    if (!slot) slot = engine::Ref<ResearcherCtrl>(ResearcherCtrl::Create());
    ResearcherCtrl* researcher = slot.Get();
    researcher->data.ID = index;
    // 88 is followed by 89, and 89 by 1, because 89 + 1 reaches the limit.
    index = index + 1 >= IdLimit ? 1 : index + 1;
    ResearcherData& data = researcher->data;
    data.ProfileId = profile.ProfileId();
    data.Name = profile.DisplayName();
    data.NameCN = profile.DisplayNameCN();
    data.JobTitle = profile.JobTitle();
    data.JobTitleCN = profile.JobTitleCN();
    data.IsMale = profile.IsMale();
    ResearchDialogueMgr::Instance().BindProfile(data);
    // Placed before RefreshView activates it, so a reused researcher does not show up at its old
    // spot.
    researcher->SetModelPosition(position);
    researcher->RefreshView();
    reasearcherInUseList.push_back(researcher);
    return researcher;
}

void ResearcherMgr::RefreshProfilePools() {
    _orderedProfiles = ResearchDialogueContent::Profiles();
    // Stable, so profiles with equal indexes keep their table order.
    std::stable_sort(_orderedProfiles.begin(), _orderedProfiles.end(),
                     [](const auto& a, const auto& b) { return a->Index() < b->Index(); });
    SyncCurrentProfileIndex();
}

// Counts the used profiles at the front; that count is also the position of the next free one.
// With the first two in use it gives 2, with none in use 0.
void ResearcherMgr::SyncCurrentProfileIndex() {
    std::set<std::string> inUse;
    for (const ResearcherCtrl* researcher : reasearcherInUseList) {
        if (!researcher->data.ProfileId.empty()) inUse.insert(researcher->data.ProfileId);
    }
    int32_t leading = 0;
    for (const auto& profile : _orderedProfiles) {
        if (inUse.count(profile->ProfileId()) == 0) break;
        ++leading;
    }
    _currentProfileIndex = leading;
}

int32_t ResearcherMgr::GetPortResearcherCount() const {
    const BuildingInfo* buildings = CurrentBuildings();
    return buildings != nullptr ? buildings->GetRoomNeedResearchCount() : 0;
}

void ResearcherMgr::RefreshPendingResearcherCount() {
    // Never more than the profiles left, so the ship never flies for researchers it cannot bring.
    const int32_t missing = GetPortResearcherCount() - GetResearcherCount();
    // With 6 needed, 3 present and 2 profiles left, min(3, 2) makes 2 pending. A surplus gives a
    // negative number and is raised to 0.
    _pendingResearcherCount = std::max(0, std::min(missing, GetProfilesLeft()));
}

namespace {

// The path is taken by value because the routine outlives the call that starts it.
engine::Routine WalkOutRoutine(ResearcherMgr* mgr, int32_t remaining, engine::Vector3 spawn,
                               ResearcherMgr::WalkOutPath path) {
    while (remaining > 0) {
        ResearcherCtrl* researcher = mgr->CreateResearcherAtPosition(spawn);
        // Leaves the loop, not the routine, so the processing flag below is still cleared.
        if (researcher == nullptr) break;
        mgr->researcherNames.push_back(researcher->data.ProfileId);
        if (researcher->astarProxy) {
            researcher->astarProxy->ReSetDistance();
            researcher->astarProxy->Active(false);
        }
        // In this state CanInterruptForDialogue refuses, so no talk can stop the researcher.
        researcher->ChangeState(ResearcherState::NewlyArrived);
        mgr->_movingResearchers.push_back(researcher);
        co_await engine::WaitForSeconds{0.5f};
        researcher->MoveTo(path.standDoor, 1.0f);
        co_await engine::WaitForSeconds{1.0f};
        researcher->MoveTo(path.end, 0.5f);
        // The walk takes 0.5 s, the wait 1 s, which leaves a short stand at the end of the ramp.
        // The three waits make up the 2.5 s between researchers.
        co_await engine::WaitForSeconds{1.0f};
        // `remaining` counts down, so three researchers go to complete1, complete2 and complete1.
        const engine::Vector3 spot = remaining % 2 == 1 ? path.complete1 : path.complete2;
        // The callback runs a second later, so it holds a checked reference and not the bare
        // pointer.
        engine::Ref<ResearcherCtrl> walker(researcher);
        researcher->MoveTo(spot, 1.0f, [walker] {
            if (ResearcherCtrl* r = walker.Get()) r->ChangeState(ResearcherState::Idle);
        });
        auto& moving = mgr->_movingResearchers;
        // The last walk is not waited for: the entry goes and the next researcher is created while
        // this one is still walking.
        moving.erase(std::remove(moving.begin(), moving.end(), researcher), moving.end());
        remaining -= 1;
    }
    mgr->SetProcessingResearcherMovement(false);
}

}  // namespace

void ResearcherMgr::StartWalkOut(int32_t count, engine::Vector3 spawn, WalkOutPath path) {
    // Raised before the routine starts. With a count of 0 the routine goes straight to clearing
    // it, and raising it afterwards could leave it set.
    _isProcessingResearcherMovement = true;
    StartCoroutine(WalkOutRoutine(this, count, spawn, path));
}

// An estimate for the whole group, without kind factors, income factors or advert doubling: 3
// researchers over 60 s at a multiplier of 1.5 give 2 × 60 × 1.5 × 3 = 540.
float ResearcherMgr::GetSecondReward(float seconds) const {
    if (!HaveResearcher()) return 0.0f;
    return BASE_WORK_REWARD_PER_SECOND * seconds * CurrentInterMul() *
           static_cast<float>(GetResearcherCount());
}

double ResearcherMgr::GetRewardGold() const {
    // The floor applies before the random factor. Four researchers at multiplier 1 give 1440; none
    // give 0, which becomes 1000 and can still come out at 950 before world progress.
    const double base = std::max(static_cast<double>(GetSecondReward(180.0f)), 1000.0);
    const float factor =
        engine::Random::Range(0.95f, 1.05f) * FactoryMgr::Instance().GetWorldProgressReward();
    return base * static_cast<double>(factor);
}

bool ResearcherMgr::HasAdReward() const {
    // The researcher advert offer's bonus is running.
    return ADRewardMgr::Instance().IsRewardInUse(ADRewardType::ResearcherReward);
}

float ResearcherMgr::GetWorkTypeMultiplier(InterType type) const {
    auto hit = _workTypeMultipliers.find(type);
    // A kind missing from the table earns nothing.
    return hit != _workTypeMultipliers.end() ? hit->second : 0.0f;
}

// Ten seconds at a computer with all factors at 1 pay 0.58 × 2 × 10 = 11.6, or 23.2 with the
// advert offer.
float ResearcherMgr::CalculateWorkReward(InterType type, float duration, float pointMultiplier) const {
    float pay = GetWorkTypeMultiplier(type) * BASE_WORK_REWARD_PER_SECOND * duration *
                (m_IncomeMultiplier * m_CollectionIncomeMultiplier) * pointMultiplier;
    if (HasAdReward()) pay *= AD_REWARD_MULTIPLIER;
    return pay;
}

// At factors of 1 a daze job pays 0.5 × 2 × 7 = 7, so a talk pays 21. The advert doubling is
// already inside.
float ResearcherMgr::CalculateDialogueReward() const {
    return CalculateWorkReward(InterType::Daze, DazeWorkDurationSeconds, GetBestDazeInterMul()) *
           DialogueRewardCycleMultiplier;
}

float ResearcherMgr::GetBestDazeInterMul() const {
    bool found = false;
    float best = 0.0f;
    for (const ResearchInterCtrl* point : ResearchInterMgr::Instance().Ctrls()) {
        if (point->ctrlType() != InterType::Daze) continue;
        // `found` lets the first point count whatever its multiplier. Points in use count too, so
        // the reward does not depend on who is dazing now.
        if (!found || point->InterMul > best) best = point->InterMul;
        found = true;
    }
    if (found) return best;
    const float registryBest = ResearchInterMgr::Instance().MaxInterMul;
    if (registryBest > 0.0f) return registryBest;
    return CurrentInterMul();
}

void ResearcherMgr::SetWorkSpeedMultiplier(float value) {
    // Stored first, because RefreshWorkSpeed takes the factor from the manager.
    m_WorkSpeedMultiplier = value;
    for (ResearcherCtrl* researcher : reasearcherInUseList)
        researcher->RefreshWorkSpeed();
}

// Adds up seconds, despite the field's name, for the researchers in use; with none it is 0.
float ResearcherMgr::GetWorkTimes() const {
    float total = 0.0f;
    for (const ResearcherCtrl* researcher : reasearcherInUseList)
        total += researcher->data.WorkHours;
    return total;
}
