/*
 * Creates the facility records of one world, restores and saves its queue of level jobs, and
 * answers questions that need several facilities at once. The records belong to owned_, while
 * FacilityDataList and the two maps hold plain pointers to them, valid only as long as owned_
 * keeps the records. The constructor must fill the list before RestoreSchedule runs, because saved
 * jobs are matched to facilities by searching it. Each frame advances the facilities first and the
 * queue after them.
 */
#include "construction/FacilityInfo.h"

#include <algorithm>
#include <limits>

#include "construction/FactoryInfo.h"
#include "construction/MachineStorageData.h"
#include "construction/PortalData.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"

namespace {

// The class chosen here decides what the virtual calls made through FacilityData pointers do. A
// facility type without its own case gets a plain record, which has no stock and so never enters
// DicCurrencyData.
std::unique_ptr<FacilityData> CreateRecord(const RefFacilityData* row, FacilityInfo* owner) {
    switch (row->FacilityType) {
        case FacilityType::AlloyPoint:
        case FacilityType::ChipPoint:
        case FacilityType::EnergyBarPoint:
            return std::make_unique<FacilityStorageData>(row, owner);
        case FacilityType::PressingMachine:
        case FacilityType::PunchingMachine:
        case FacilityType::FortifyMachine:
        case FacilityType::PackagingMachine:
        case FacilityType::UpdaterMachine:
            return std::make_unique<MachineStorageData>(row, owner);
        case FacilityType::Portal:
            return std::make_unique<PortalData>(row, owner);
        default:
            return std::make_unique<FacilityData>(row, owner);
    }
}

}  // namespace

FacilityInfo::FacilityInfo(FactoryInfo* world) : factoryInfo(world) {
    for (const auto& [index, row] : RefFacilityData::cacheMap) {
        std::unique_ptr<FacilityData> record = CreateRecord(row.get(), this);
        FacilityData* f = record.get();
        // Machines pass this cast as well as points, since they extend the stock class, so
        // finished products can be looked up like raw materials. If two rows produce the same
        // material, the later row takes the entry.
        if (auto* storage = dynamic_cast<FacilityStorageData*>(f))
            DicCurrencyData[row->ProdctionType_1] = storage;
        // Must wait until the record is fully constructed: SetLevelData is virtual, and a call
        // from the base constructor would not reach the derived version that sets capacity and
        // interval.
        f->InitData();
        FacilityDataDic[row->FacilityType] = f;
        FacilityDataList.push_back(f);
        owned_.push_back(std::move(record));
    }
    RestoreSchedule();
}

std::string FacilityInfo::GetSaveKey(std::string_view key) const {
    return std::string(key) + "_" + std::to_string(factoryInfo->WorldID);
}

void FacilityInfo::RestoreSchedule() {
    const std::string recordKey = GetSaveKey(FACILITY_RECORD_LIST);
    const auto records = LocalSave::GetList<int32_t>(recordKey);
    const auto ids = LocalSave::GetList<int32_t>(GetSaveKey(FACILITY_BUILDID));
    TaskMgr& tasks = TaskMgr::Instance();
    // The two lists are paired by position. With records {4, 7, 4} and ids {11, 12, 13}, and both
    // facilities present and below their highest level, the third entry is dropped as a repeat and
    // facility 4 keeps id 11.
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string entry =
            recordKey + " entry " + std::to_string(i) + " (facility " + std::to_string(records[i]) + ")";
        FacilityData* facility = GetFacilityDataByID(records[i]);
        if (facility == nullptr) {
            engine::Log::Warning("FacilityInfo: skipped saved schedule " + entry + ": no such facility");
            continue;
        }
        if (i >= ids.size()) {
            engine::Log::Warning("FacilityInfo: skipped saved schedule " + entry + ": no saved build id");
            continue;
        }
        if (facility->IsMaxLevel() || IsScheduled(facility)) {
            engine::Log::Warning("FacilityInfo: skipped saved schedule " + entry +
                                 ": already at its highest level or listed twice");
            continue;
        }
        facility->SetBuildID(ids[i]);
        // The counter is only ever raised here, so it ends no lower than the highest restored id:
        // starting at 5, the ids 9 and 7 leave it at 9.
        if (tasks.BuildID < ids[i]) tasks.BuildID = ids[i];
        ListSchedule.push_back(facility);
        tasks.AddTask(facility, true);
    }
    RestoreSlots(LocalSave::GetList<float>(GetSaveKey(FACILITY_LEFTTIME)));
}

// Facility indexes and build ids are collected in one pass over ListSchedule, so equal positions
// belong together, as RestoreSchedule expects. An entry skipped at restore is not in ListSchedule
// and therefore drops out at the next save.
void FacilityInfo::SaveData() {
    std::vector<int32_t> records;
    std::vector<int32_t> ids;
    for (const FacilityData* facility : ListSchedule) {
        records.push_back(facility->RefData->Index);
        ids.push_back(facility->BuildID());
    }
    LocalSave::SetList(GetSaveKey(FACILITY_RECORD_LIST), records);
    LocalSave::SetList(GetSaveKey(FACILITY_BUILDID), ids);
    LocalSave::SetList(GetSaveKey(FACILITY_LEFTTIME), SlotTimes());
}

void FacilityInfo::Update(float deltaTime) {
    for (FacilityData* facility : FacilityDataList)
        facility->Update(deltaTime);
    UpdateQueue(deltaTime);
}

FacilityData* FacilityInfo::GetFacilityDataByFacilityType(FacilityType type) const {
    auto it = FacilityDataDic.find(type);
    return it == FacilityDataDic.end() ? nullptr : it->second;
}

FacilityData* FacilityInfo::GetFacilityDataByID(int32_t index) const {
    for (FacilityData* facility : FacilityDataList) {
        if (facility->RefData->Index == index) return facility;
    }
    return nullptr;
}

// Matches by address, so the unit must be the very object a facility of this world owns; an equal
// copy finds nothing.
FacilityData* FacilityInfo::GetBuildingDataFromBuildItem(const BuildItemData* unit) const {
    for (FacilityData* facility : FacilityDataList) {
        if (facility->buildItemData() == unit) return facility;
    }
    return nullptr;
}

FacilityStorageData* FacilityInfo::GetStorageData(EnumCurrencyType type) const {
    auto it = DicCurrencyData.find(type);
    return it == DicCurrencyData.end() ? nullptr : it->second;
}

// Facilities at their highest level are left out, so they can't hold the result down or up: levels
// 3, 5 and 10 with a maximum of 10 give 3. Check for INT32_MAX before adding to the result, as the
// sum would overflow.
int32_t FacilityInfo::GetMiniFacilityLevel() const {
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const FacilityData* facility : FacilityDataList) {
        if (!facility->IsMaxLevel()) lowest = std::min(lowest, facility->Level());
    }
    return lowest;
}

// Narrower than GetAnyBuildingFacility: a unit in WaitBuildOver doesn't count, nor does one in
// Building whose requirements all have a TaskLeftCount of 0.
bool FacilityInfo::IsBuilding() const {
    for (const FacilityData* facility : FacilityDataList) {
        const BuildItemData* unit = facility->buildItemData();
        if (unit->State() != BuildingState::Building) continue;
        for (const auto& [type, requirement] : unit->BuildDataDic) {
            if (requirement->TaskLeftCount > 0) return true;
        }
    }
    return false;
}

// The queue limits come first because they rule out every facility alike. After that, one facility
// that passes the level rules, is affordable and isn't queued yet is enough.
bool FacilityInfo::CanBuild() const {
    if (IsScheduleMax() || IsQueueMax()) return false;
    for (const auto& [type, facility] : FacilityDataDic) {
        if (facility->IsCanBuild() && facility->IsCanCost() && !IsScheduled(facility)) return true;
    }
    return false;
}

bool FacilityInfo::HaveNew() const {
    for (const FacilityData* facility : FacilityDataList) {
        if (facility->isNew && facility->IsCanBuild()) return true;
    }
    return false;
}

FacilityData* FacilityInfo::GetLastData() const {
    return FacilityDataList.empty() ? nullptr : FacilityDataList.back();
}

FacilityData* FacilityInfo::GetAnyBuildingFacility() const {
    for (FacilityData* facility : FacilityDataList) {
        const BuildingState state = facility->buildItemData()->State();
        if (state == BuildingState::Building || state == BuildingState::WaitBuildOver) return facility;
    }
    return nullptr;
}

// Sorts a copy, because FacilityDataList must stay in table order for GetLastData and the
// first-match searches. Facilities that can build come first, then lower levels, then lower
// indexes: a buildable level 2 with index 1 and a buildable level 0 with index 5 yield the level 0
// one.
FacilityData* FacilityInfo::GetFirstFacilityData() const {
    std::vector<FacilityData*> sorted = FacilityDataList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FacilityData* a, const FacilityData* b) {
        if (a->IsCanBuild() != b->IsCanBuild()) return a->IsCanBuild();
        if (a->Level() != b->Level()) return a->Level() < b->Level();
        return a->RefData->Index < b->RefData->Index;
    });
    for (FacilityData* facility : sorted) {
        if (facility->IsCanBuild()) return facility;
    }
    return nullptr;
}

// Despite the name, this can also raise a facility that is already built, if that is the lowest
// one able to build. The message follows the level change so that a view reading the facility
// finds its new level.
void FacilityInfo::UnLockFirst() {
    FacilityData* facility = GetFirstFacilityData();
    if (facility == nullptr) return;
    facility->BuildAll();
    Send::SendMsg(SendType::RefreshFacilityView, facility->RefData->FacilityType);
}
