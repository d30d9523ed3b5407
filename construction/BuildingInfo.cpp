/*
 * Builds one world's buildings and parts from the tables, then answers what is finished, what may
 * start and how far the world has come. Buildings are made first, parts are hung on them, and the
 * saved schedule comes last because it looks parts up by row index. The lists and dictionaries
 * hold plain pointers to objects kept by the two owning vectors, so those pointers live as long as
 * this object. Queries walk the lists in table order and read the state of the parts' construction
 * units. The useful lists are filtered by the grade and need a refresh after it rises.
 */
#include "construction/BuildingInfo.h"

#include <algorithm>

#include "construction/FactoryInfo.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "screens/SignMgr.h"

BuildingInfo::BuildingInfo(FactoryInfo* world) : factoryInfo(world) {
    InitData();
    RefreshUsefulData();
    CheckGrade();
    CheckSign();
}

// Keys carry the world's own id, so BUILDING_LEFTTIME in world 3 becomes "BUILDING_LEFTTIME_3".
// Changing this format would leave existing saves unread.
std::string BuildingInfo::GetSaveKey(std::string_view key) const {
    return std::string(key) + "_" + std::to_string(factoryInfo->WorldID);
}

void BuildingInfo::InitData() {
    // Rows are picked by theme while saves are keyed by WorldID, so two worlds of one theme share
    // table rows but not their schedules.
    const int32_t theme = factoryInfo->FactoryID;
    for (const auto& [index, row] : RefBuildingData::cacheMap) {
        if (row->WorldID != theme) continue;
        auto building = std::make_unique<BuildingData>(row.get(), this);
        BuildingDataDic[row->BuildingType] = building.get();
        BuildingDataList.push_back(building.get());
        ownedBuildings_.push_back(std::move(building));
    }
    for (const auto& [index, row] : RefBuildingItemData::cacheMap) {
        if (row->WorldID != theme) continue;
        auto found = BuildingDataDic.find(row->BuildingType);
        // A part without its building is logged and dropped here, so the parts that are kept have
        // a building to point to.
        if (found == BuildingDataDic.end()) {
            engine::Log::Error("BuildingInfo: part " + std::to_string(row->Index) + " of world " +
                               std::to_string(factoryInfo->WorldID) + " names building " +
                               RefEnumName(row->BuildingType) + ", which the world does not have");
            continue;
        }
        BuildingData* building = found->second;
        BuildingListData[row->BuildingType].push_back(row->BuildingUnlockedItem);
        auto part = std::make_unique<BuildingItemData>(building, row.get());
        BuildingItemData* p = part.get();
        BuildingItemDataDic[row->BuildingUnlockedItem] = p;
        BuildingItemDataList.push_back(p);
        building->buildingItemDatas.push_back(p);
        // Two parts with the same BuildPriority both stay in the lists, but the later row takes
        // the place in dataDic.
        building->dataDic[row->BuildPriority] = p;
        ownedParts_.push_back(std::move(part));
        // A meteorite stage saved in mid-build goes back to the extra tasks here, because
        // RestoreSchedule refuses meteorite parts.
        const BuildingState state = p->buildItemData()->State();
        if (building->config->IsExtra &&
            (state == BuildingState::Building || state == BuildingState::WaitBuildOver))
            TaskMgr::Instance().AddExtraTask(p, true);
    }
    RestoreSchedule();
}

// Records and build ids are paired by position. A bad entry is skipped alone and the rest still
// load: with records {7, 9, 7} and ids {1, 2, 3}, the third is dropped because part 7 is already
// in ListSchedule.
void BuildingInfo::RestoreSchedule() {
    const std::string recordKey = GetSaveKey(BUILDING_RECORD_LIST);
    const auto records = LocalSave::GetList<int32_t>(recordKey);
    const auto ids = LocalSave::GetList<int32_t>(GetSaveKey(BUILDING_BUILDID));
    TaskMgr& tasks = TaskMgr::Instance();
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string entry =
            recordKey + " entry " + std::to_string(i) + " (part " + std::to_string(records[i]) + ")";
        BuildingItemData* part = GetBuildingDataByID(records[i]);
        if (part == nullptr) {
            engine::Log::Warning("BuildingInfo: skipped saved schedule " + entry +
                                 ": no such part in this world");
            continue;
        }
        if (i >= ids.size()) {
            engine::Log::Warning("BuildingInfo: skipped saved schedule " + entry + ": no saved build id");
            continue;
        }
        if (part->IsMax() || part->IsMeteorite() || IsScheduled(part)) {
            engine::Log::Warning("BuildingInfo: skipped saved schedule " + entry +
                                 ": already finished, a meteorite stage or listed twice");
            continue;
        }
        part->SetBuildID(ids[i]);
        // The task counter ends at no less than the highest restored id: starting from 0, ids {4,
        // 9, 6} leave it at 9.
        if (tasks.BuildID < ids[i]) tasks.BuildID = ids[i];
        ListSchedule.push_back(part);
        tasks.AddTask(part, true);
    }
    RestoreSlots(LocalSave::GetList<float>(GetSaveKey(BUILDING_LEFTTIME)));
}

// Both lists are filled in one pass, as RestoreSchedule relies on equal positions to match a part
// with its build id.
void BuildingInfo::SaveData() {
    std::vector<int32_t> records;
    std::vector<int32_t> ids;
    for (const BuildingItemData* part : ListSchedule) {
        records.push_back(part->RefData->Index);
        ids.push_back(part->BuildID());
    }
    LocalSave::SetList(GetSaveKey(BUILDING_RECORD_LIST), records);
    LocalSave::SetList(GetSaveKey(BUILDING_BUILDID), ids);
    LocalSave::SetList(GetSaveKey(BUILDING_LEFTTIME), SlotTimes());
}

// The grade goes first because the useful lists leave out buildings above it.
void BuildingInfo::RefreshBuildingData() {
    CheckGrade();
    RefreshUsefulData();
}

void BuildingInfo::RefreshUsefulData() {
    BuildingDataListUseful.clear();
    BuildingItemDataListUseful.clear();
    // Only the part lists are emptied and the building keys stay. A building whose parts are all
    // finished is still listed, with no parts under it.
    for (auto& [building, parts] : BuildingItemDataDicUseful)
        parts.clear();
    for (BuildingData* building : BuildingDataList) {
        if (building->config->BuildingGrade > Grade) continue;
        BuildingDataListUseful.push_back(building);
        auto& parts = BuildingItemDataDicUseful[building];
        for (BuildingItemData* part : building->buildingItemDatas) {
            if (part->IsMax()) continue;
            BuildingItemDataListUseful.push_back(part);
            parts.push_back(part);
        }
    }
}

// Several grades can be passed in one call. With grades 0, 1 and 2 finished it stops at 3, since a
// grade without buildings does not count as finished.
void BuildingInfo::CheckGrade() {
    while (IsBuildingGradeUnlockAll(Grade))
        Grade += 1;
}

void BuildingInfo::CheckSign() {
    const BuildingItemData* frame = GetBuildingDataFromUnlockedItem(BuildingUnlockedItem::Cloister_Frame);
    // The frame is null in a world whose table has no such part.
    if (frame != nullptr && frame->IsMax()) SignMgr::Instance().Open();
}

void BuildingInfo::Update(float deltaTime) {
    // Finished and locked parts are visited too. The loop walks the live list, so nothing called
    // from it may add or remove parts.
    for (BuildingItemData* part : BuildingItemDataList) {
        BuildItemData* unit = part->buildItemData();
        unit->CheckCount();
        unit->CheckBuildOver(deltaTime);
    }
    UpdateQueue(deltaTime);
}

BuildingItemData* BuildingInfo::GetBuildingDataFromUnlockedItem(BuildingUnlockedItem item) const {
    auto it = BuildingItemDataDic.find(item);
    return it == BuildingItemDataDic.end() ? nullptr : it->second;
}

BuildingItemData* BuildingInfo::GetBuildingDataFromBuildItem(const BuildItemData* unit) const {
    for (BuildingItemData* part : BuildingItemDataList) {
        if (part->buildItemData() == unit) return part;
    }
    return nullptr;
}

BuildingItemData* BuildingInfo::GetBuildingDataByID(int32_t index) const {
    for (BuildingItemData* part : BuildingItemDataList) {
        if (part->RefData->Index == index) return part;
    }
    return nullptr;
}

const BuildingData* BuildingInfo::FindBuilding(BuildingType type) const {
    auto it = BuildingDataDic.find(type);
    return it == BuildingDataDic.end() ? nullptr : it->second;
}

// A type the world does not have counts as finished, and so does a building without parts or, with
// the flag, one without structure parts.
bool BuildingInfo::IsBuildingTypeUnlockAll(BuildingType type, bool isUseInfrastructure) const {
    const BuildingData* building = FindBuilding(type);
    if (building == nullptr) return true;
    for (const BuildingItemData* part : building->buildingItemDatas) {
        if (isUseInfrastructure && !part->RefData->IsInfrastructure) continue;
        if (!part->IsMax()) return false;
    }
    return true;
}

bool BuildingInfo::IsBuildingTypeUnLockAll(BuildingType type, bool isUseInfrastructure) const {
    const BuildingData* building = FindBuilding(type);
    // An extra building passes even when unbuilt, so meteorite stages cannot hold back the grade
    // or IsUnlockAll.
    if (building != nullptr && building->config->IsExtra) return true;
    return IsBuildingTypeUnlockAll(type, isUseInfrastructure);
}

bool BuildingInfo::IsBuildingGradeUnlockAll(int32_t grade) const {
    // Without this flag an empty grade would pass and CheckGrade would never leave its loop.
    bool any = false;
    for (const BuildingData* building : BuildingDataList) {
        if (building->config->BuildingGrade != grade) continue;
        any = true;
        if (!IsBuildingTypeUnLockAll(building->config->BuildingType, true)) return false;
    }
    return any;
}

bool BuildingInfo::IsUnlockAll() const {
    for (const BuildingData* building : BuildingDataList) {
        if (!IsBuildingTypeUnLockAll(building->config->BuildingType, false)) return false;
    }
    return true;
}

float BuildingInfo::GetBuildProgress() const {
    int32_t all = 0;
    int32_t done = 0;
    for (const BuildingItemData* part : BuildingItemDataList) {
        if (part->IsMeteorite()) continue;
        all += 1;
        if (part->IsMax()) done += 1;
    }
    // Avoids dividing by zero. Otherwise 3 finished of 12 ordinary parts gives 0.25.
    if (all == 0) return 1.0f;
    return static_cast<float>(done) / static_cast<float>(all);
}

int32_t BuildingInfo::GetRoomNeedResearchCount() const {
    int32_t count = 0;
    for (const BuildingData* building : BuildingDataList) {
        if (IsBuildingTypeUnLockAll(building->config->BuildingType, false))
            count += building->config->NeedResearchCount;
    }
    return count;
}

// Only the unbroken run of finished ordinary parts from the start of the table counts. If A and B
// are finished, C is not and D is, B's building gives the multiplier; with nothing finished at the
// start it is 1.
float BuildingInfo::GetInterMul() const {
    const BuildingItemData* last = nullptr;
    for (const BuildingItemData* part : BuildingItemDataList) {
        if (part->IsMeteorite()) continue;
        if (!part->IsMax()) break;
        last = part;
    }
    return last != nullptr ? last->buildingData->config->InterMul : 1.0f;
}

bool BuildingInfo::CanBuild() const {
    // With either limit reached no part could be taken on, so the parts are not looked at.
    if (IsScheduleMax() || IsQueueMax()) return false;
    for (const BuildingItemData* part : BuildingItemDataList) {
        if (part->buildingData->config->BuildingGrade > Grade) continue;
        if (part->IsCanBuild() && part->IsCanCost() && !IsScheduled(part)) return true;
    }
    return false;
}

// Meteorite stages count here too, while a queued part whose unit is still locked does not.
bool BuildingInfo::IsBuilding() const {
    for (const BuildingItemData* part : BuildingItemDataList) {
        const BuildingState state = part->buildItemData()->State();
        if (state == BuildingState::Building || state == BuildingState::WaitBuildOver) return true;
    }
    return false;
}

void BuildingInfo::UnLockFirst() {
    for (BuildingItemData* part : BuildingItemDataList) {
        if (part->IsMax() || part->IsMeteorite()) continue;
        FinishAtOnce(part);
        CheckGrade();
        return;
    }
}

void BuildingInfo::UnLockAll() {
    for (BuildingItemData* part : BuildingItemDataList) {
        if (!part->IsMax() && !part->IsMeteorite()) FinishAtOnce(part);
    }
    // One check after the loop is enough, as CheckGrade climbs through all the grades just
    // finished.
    CheckGrade();
}

void BuildingInfo::FinishAtOnce(BuildingItemData* part) {
    // The part must be complete before the messages go out, so that receivers reading its state
    // find it finished.
    part->BuildAll();
    Send::SendMsg(SendType::RefreshBuildingView, part->RefData->BuildingUnlockedItem);
    Send::SendMsg(SendType::BuildTaskFinish, BuildItemData::AsArg(part->buildItemData()));
}
