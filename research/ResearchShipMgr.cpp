/*
 * Turns the number of pending researchers into a chain of ship trips. A request, by message or
 * direct call, reaches TryStartTransport, which creates the ship on first use and passes a capped
 * count to StartShipTransport. The ship's completion callback leads to OnResearchersTransported,
 * which refreshes the pending count and starts the next trip while any remain. The ship's isMoving
 * flag keeps trips from overlapping, and Init must run first because it loads the template the
 * ship is made from.
 */
#include "research/ResearchShipMgr.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Send.h"
#include "research/ResearchRegistration.h"
#include "research/ResearchShipCtrl.h"
#include "research/ResearchShipView.h"
#include "research/ResearcherMgr.h"

void ResearchShipMgr::Init() {
    RegisterResearchComponents();
    _researchShipCtrlObj = LocalAssetMgr::Instance().Load_Prefab(ShipTemplate);
    Send::RegisterMsg(SendType::ResearchShipTransportRequest,
                      {this, &ResearchShipMgr::OnResearchShipTransportRequest});
}

void ResearchShipMgr::OnReset() {
    // The ship object is kept and reused by the next trip, so no second one is created after a
    // reset.
    if (ResearchShipCtrl* ship = _researchShipCtrlInstance.Get()) ship->OnReset();
    lastArrivals.clear();
}

void ResearchShipMgr::OnResearchShipTransportRequest(const MsgArgs& /*args*/) {
    ResearchShipTransportRequest();
}

void ResearchShipMgr::ResearchShipTransportRequest() {
    TryStartTransport([this](int32_t count) { OnResearchersTransported(count); });
}

void ResearchShipMgr::TryStartTransport(std::function<void(int32_t)> onComplete) {
    if (!_researchShipCtrlInstance) {
        if (_researchShipCtrlObj == nullptr) return;  // the loader has logged the missing template
        engine::GameObject* go = engine::Instantiate(_researchShipCtrlObj);
        _researchShipCtrlInstance = engine::Ref<ResearchShipCtrl>(go->GetComponent<ResearchShipCtrl>());
        if (!_researchShipCtrlInstance) {
            engine::Log::Error("ResearchShipMgr: the ship template has no ResearchShipCtrl");
            return;
        }
    }
    ResearchShipCtrl* ship = _researchShipCtrlInstance.Get();
    if (ship->isMoving) return;
    const int32_t pending = GetPendingResearcherCount();
    if (pending <= 0) return;
    // With 5 pending and a limit of 2 the trips carry 2, 2 and 1, provided the pending count drops
    // by each delivery.
    StartShipTransport(std::min(pending, ship->maxResearchersPerTransport), std::move(onComplete));
}

void ResearchShipMgr::StartShipTransport(int32_t count, std::function<void(int32_t)> onComplete) {
    ResearchShipCtrl* ship = _researchShipCtrlInstance.Get();
    // These checks come before the trip is recorded, because StartShipJourney does nothing in the
    // same cases and trips would list a journey that never began.
    if (ship == nullptr || ship->isMoving || ship->entryRoutePoints.empty()) return;
    trips.push_back(count);
    // The wrapper lets callers pass an empty onComplete, which would throw if it were called
    // directly.
    ship->StartShipJourney(count, [onComplete](int32_t delivered) {
        if (onComplete) onComplete(delivered);
    });
}

void ResearchShipMgr::OnResearchersTransported(int32_t /*count*/) {
    ResearcherMgr& researchers = ResearcherMgr::Instance();
    // The refresh must come before the test below, which decides on the new count. The next trip
    // also needs isMoving to be false by now, or TryStartTransport returns without starting it.
    researchers.RefreshPendingResearcherCount();
    researchers.researcherNames.clear();
    if (researchers.GetPendingResearcherCount() > 0)
        TryStartTransport([this](int32_t delivered) { OnResearchersTransported(delivered); });
}

void ResearchShipMgr::CreateResearchers(int32_t count, engine::Vector3 spawn) {
    // Each point starts as the spawn position, so a missing ship, view or marker gives a shorter
    // walk instead of a null access.
    ResearcherMgr::WalkOutPath path{spawn, spawn, spawn, spawn};
    if (ResearchShipCtrl* ship = _researchShipCtrlInstance.Get()) {
        if (ResearchShipView* view = ship->researcherShipView.Get()) {
            auto at = [spawn](const engine::Ref<engine::Transform>& t) { return t ? t->position() : spawn; };
            path = {at(view->transResearcherStandDoorPoint), at(view->transResearcherEndPoint),
                    at(view->transResearchCompletePoint1), at(view->transResearchCompletePoint2)};
        }
    }
    ResearcherMgr::Instance().StartWalkOut(count, spawn, path);
}

bool ResearchShipMgr::IsShipTransporting() const {
    const ResearchShipCtrl* ship = _researchShipCtrlInstance.Get();
    return ship != nullptr && ship->isMoving;
}

int32_t ResearchShipMgr::GetPendingResearcherCount() const {
    return ResearcherMgr::Instance().GetPendingResearcherCount();
}
