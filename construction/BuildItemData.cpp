/*
 * Carries a construction job from its first delivery to completion and tells idle workers what to
 * fetch for it. Deliveries fill the requirements, CheckCount notices when they are all full and
 * starts the wait, and CheckBuildOver runs the clock and calls BuildComplete, which informs the
 * owner and then the message bus. The state is saved at each change, and the requirements push
 * every change of cost or delivered count into a cached missing total.
 */
#include "construction/BuildItemData.h"

#include <algorithm>

#include "construction/BuildingData.h"
#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/FacilityData.h"
#include "construction/FactoryMgr.h"
#include "construction/TaskMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"

namespace {
// WaitBuildTimeChange goes out at most this often while the build time runs.
constexpr float kBuildTimeReportStep = 0.1f;
}  // namespace

BuildItemData::BuildItemData(std::string key, IBuildData* owner, float time, BuildingState defaultStateValue)
    : stateSaveKey(std::move(key)), buildData(owner), buildTime(time) {
    // Only the state is restored here, not the time waited: a unit loaded in WaitBuildOver starts
    // its build time from 0.
    m_state = LocalSave::GetEnum(stateSaveKey, defaultStateValue);
}

void BuildItemData::SetState(BuildingState value) {
    m_state = value;
    LocalSave::SetEnum(stateSaveKey, value);
}

BuildingItemData* BuildItemData::buildingItemData() {
    // The owner is asked for its kind once and the answer is kept, even if it is null. The first
    // call therefore has to come when the owner is fully constructed, as a dynamic_cast during its
    // base construction would not find the final type.
    if (!ownerResolved_) {
        ownerResolved_ = true;
        if (buildData != nullptr && buildData->BuildType() == ::BuildType::Building)
            m_buildingItemData = dynamic_cast<BuildingItemData*>(buildData);
        if (buildData != nullptr && buildData->BuildType() == ::BuildType::Facility)
            m_facilityData = dynamic_cast<FacilityData*>(buildData);
    }
    return m_buildingItemData;
}

FacilityData* BuildItemData::facilityData() {
    buildingItemData();
    return m_facilityData;
}

// Saved delivered counts stay in the store, so adding the same material again picks them up.
// Pointers obtained from Find must not be kept across this call.
void BuildItemData::ClearBuildCurrencyData() {
    BuildDataDic.Clear();
    BuildCurrencyTypeList.clear();
    taskRemain_ = 0;
}

void BuildItemData::AddBuildCurrencyData(const ConsumableData& data) {
    if (BuildCurrencyData* existing = BuildDataDic.Find(data.EnumCurrencyType)) {
        // Base 5, add 1 merged with base 3, add 2 gives base 8, add 3. The current cost does not
        // move until SetCost is called again.
        existing->BaseCount += data.ConsumableBase;
        existing->AddCount += data.ConsumableAdd;
        return;
    }
    const ::BuildType type = buildData != nullptr ? buildData->BuildType() : ::BuildType::Building;
    std::string key = stateSaveKey + "_" + RefEnumName(data.EnumCurrencyType);
    BuildCurrencyTypeList.push_back(data.EnumCurrencyType);
    BuildDataDic.Set(data.EnumCurrencyType,
                     std::make_unique<BuildCurrencyData>(data, type, std::move(key), this));
    // A restored delivered count comes in with the requirement, before any cost is set.
    RefreshTaskRemain();
}

void BuildItemData::AddCurrency(EnumCurrencyType type, int32_t count) {
    if (m_state != BuildingState::Building) return;
    BuildCurrencyData* requirement = BuildDataDic.Find(type);
    if (requirement == nullptr) return;
    requirement->AddBuildCount(count);
}

bool BuildItemData::IsOwnerExtraBuilding() {
    BuildingItemData* part = buildingItemData();
    return part != nullptr && part->IsMeteorite();
}

void BuildItemData::CheckCount() {
    if (m_state != BuildingState::Building) return;
    // A unit without requirements falls through this loop and counts as fully delivered.
    for (const auto& [type, requirement] : BuildDataDic) {
        if (!requirement->IsBuildComplete()) return;
    }
    if (IsOwnerExtraBuilding()) {
        // Meteorite stages have no build time.
        SetState(BuildingState::BuildOver);
        BuildComplete();
        return;
    }
    SetState(BuildingState::WaitBuildOver);
    curBuildTime = 0.0f;
    tempBuildTime = 0.0f;
}

void BuildItemData::CheckBuildOver(float deltaTime) {
    if (m_state != BuildingState::WaitBuildOver) return;
    curBuildTime += deltaTime;
    // tempBuildTime holds the time of the last report. With frames of 0.04 s the first report goes
    // out at 0.12 and the next at 0.24.
    if (curBuildTime - tempBuildTime >= kBuildTimeReportStep) {
        tempBuildTime = curBuildTime;
        Send::SendMsg(SendType::WaitBuildTimeChange, AsArg(this));
    }
    if (curBuildTime >= buildTime) {
        // The clock is cleared before completion, so the owner and the listeners called from there
        // find it at 0. A build time of 0 gets here on the first call.
        curBuildTime = 0.0f;
        tempBuildTime = 0.0f;
        BuildComplete();
    }
}

void BuildItemData::DataMax() {
    for (const auto& [type, requirement] : BuildDataDic) {
        // Reservations go first because SetBuildCount sends a message, and its listeners should
        // not see workers still booked. It does not refresh the unreserved rest, hence the call
        // after it.
        requirement->TaskCount = 0;
        requirement->SetBuildCount(requirement->CostCount);
        requirement->RefreshTaskLeft();
    }
}

void BuildItemData::BuildComplete() {
    DataMax();
    // BuildOver is stored before the owner is called, so a state the owner sets in its own
    // BuildComplete is not overwritten. The finish message goes last, when the owner has already
    // reacted.
    SetState(BuildingState::BuildOver);
    if (BuildingItemData* part = buildingItemData()) {
        part->BuildComplete();
        part->buildingInfo->CheckGrade();
        part->buildingInfo->CheckSign();
    } else if (FacilityData* facility = facilityData()) {
        facility->BuildComplete();
    }
    Send::SendMsg(SendType::BuildTaskFinish, AsArg(this));
}

void BuildItemData::RefreshTaskRemain() {
    int32_t remain = 0;
    for (const auto& [type, requirement] : BuildDataDic)
        remain += requirement->CostCount - requirement->BuildCount();
    // The counter is shared by all units and moves only when a total rises. A total going from 4
    // to 6 adds one; a delivery taking it from 6 to 5 adds nothing.
    if (remain > taskRemain_) ++remainRaises_;
    taskRemain_ = remain;
}

TaskDetails BuildItemData::GetEnumCurrencyType(const ITaskWorker* taskWorker) const {
    TaskMgr& tasks = TaskMgr::Instance();
    IBuildData* job = tasks.BoundJobOf(taskWorker);
    // Past this point there is at least one material, which the back() at the end relies on.
    if (taskWorker == nullptr || job == nullptr || BuildDataDic.empty()) return {};
    const TaskWorkerRegister::Errands errands = tasks.dicListTaskWorker.ErrandsOf(job);
    const int32_t bag = taskWorker->GetBagCapacity();
    // The worker is one of the job's workers: its own errand is taken out of the job's totals.
    const EnumCurrencyType ownType = taskWorker->GetPreHandType();
    const int32_t ownCount = taskWorker->GetPreHandCount();

    // Needs per material after what the other workers on this job were told to fetch of it.
    struct Need {
        EnumCurrencyType type;
        int32_t need;
    };
    Need needs[16];
    size_t count = 0;
    for (const auto& [type, requirement] : BuildDataDic) {
        int32_t others = errands.Of(type);
        // Cost 10, delivered 4 and errands of 5, of which 2 are this worker's own, leave 10 - 4 -
        // 3 = 3 to fetch; a bag of 2 limits the answer to 2.
        if (ownType == type) others -= ownCount;
        const int32_t need = requirement->CostCount - requirement->BuildCount() - others;
        // The first material in dictionary order that is both needed and in stock wins, even if a
        // later one is missing more.
        if (need >= 1 && FactoryMgr::Instance().GetMatRemainCount(type) >= 1)
            return {type, std::min(need, bag)};
        // Remembered for the second pass, which looks at no more than the 16 entries that fit.
        if (count < std::size(needs)) needs[count++] = {type, need};
    }
    // Nothing needed is in stock, so the worker gets the first material still needed, with its
    // amount.
    for (size_t i = 0; i < count; ++i) {
        if (needs[i].need >= 1) return {needs[i].type, std::min(needs[i].need, bag)};
    }
    // The other workers' errands cover everything: a valid material with amount 0 means there is
    // nothing to fetch.
    return {BuildCurrencyTypeList.back(), 0};
}

float BuildItemData::GetProgress() const {
    int32_t delivered = 0;
    int32_t cost = 0;
    for (const auto& [type, requirement] : BuildDataDic) {
        delivered += requirement->BuildCount();
        cost += requirement->CostCount;
    }
    // Avoids dividing by zero, also while no cost has been set. Otherwise 3 of 10 and 5 of 10 give
    // 8 / 20 = 0.4.
    if (cost <= 0) return 1.0f;
    return static_cast<float>(delivered) / static_cast<float>(cost);
}

float BuildItemData::GetBuildProgress() const {
    if (buildTime <= 0.0f) return 1.0f;
    return curBuildTime / buildTime;
}

std::optional<std::string> BuildItemData::GetProgressDes(EnumCurrencyType type) const {
    if (const BuildCurrencyData* requirement = BuildDataDic.Find(type)) return requirement->GetProgressDes();
    return std::nullopt;
}

int32_t BuildItemData::GetCost(EnumCurrencyType type) const {
    const BuildCurrencyData* requirement = BuildDataDic.Find(type);
    return requirement != nullptr ? requirement->CostCount : 0;
}

bool BuildItemData::IsAllBuildComplete() const {
    // A finished unit stays complete even if a higher cost is set afterwards, until its state
    // changes.
    if (m_state == BuildingState::BuildOver) return true;
    for (const auto& [type, requirement] : BuildDataDic) {
        if (requirement->BuildCount() < requirement->CostCount) return false;
    }
    return true;
}

::BuildType BuildItemData::GetBuildType() const {
    // A unit without an owner passes as Building, the same fallback AddBuildCurrencyData uses.
    return buildData != nullptr ? buildData->BuildType() : ::BuildType::Building;
}
