/*
 * Shows or hides the child spots according to whether the research room is finished, checking on
 * enable and then about every half second. Without a current world or its building data the room
 * counts as unfinished.
 */
#include "research/ResearchRoomSpots.h"

#include "construction/BuildingInfo.h"
#include "construction/FactoryMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

bool ResearchRoomSpots::ResearchRoomFinished() {
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (world == nullptr || world->buildingInfo == nullptr) return false;
    return world->buildingInfo->IsBuildingTypeUnLockAll(BuildingType::ResearchRoom, false);
}

void ResearchRoomSpots::Refresh() {
    const bool show = ResearchRoomFinished();
    engine::Transform* root = transform();
    for (int32_t i = 0; i < root->childCount(); ++i) {
        engine::GameObject* spot = root->GetChild(i)->gameObject();
        // Only a child whose own flag differs is switched, so a repeated check does nothing when
        // the room's state has not changed.
        if (spot->activeSelf() != show) spot->SetActive(show);
    }
}

void ResearchRoomSpots::Update() {
    sinceCheck += engine::Time::deltaTime();
    if (sinceCheck < CheckInterval) return;
    sinceCheck = 0.0f;
    Refresh();
}
