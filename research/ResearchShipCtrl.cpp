/*
 * Flies the ship in along the entry route, lands it, lets researchers out, and flies it away along
 * the exit route. Update moves the ship, while door callbacks and a waiting coroutine carry it
 * through the stop on the ground. isMoving stays true for the whole trip, which keeps a second one
 * from starting; the waiting and door flags only pause the flight. currentStage decides what an
 * arrival means and which callbacks are accepted. Build must have run before a journey starts.
 */
#include "research/ResearchShipCtrl.h"

#include "construction/FactoryView.h"
#include "construction/FactoryViewMgr.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Send.h"
#include "research/NewResearchersWindow.h"
#include "research/ResearchShipMgr.h"
#include "research/ResearchShipView.h"
#include "research/ResearcherMgr.h"

namespace {

const engine::Quaternion StartRotation() {
    return engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
}

// The first check comes two seconds after the doors open, so researchers who are not yet moving at
// once do not end the wait early. After that it checks every half second: if the last one stops at
// 3.2 seconds, the checks at 2.0, 2.5 and 3.0 still find movement and the one at about 3.5 sends
// the ship on.
engine::Routine CheckResearchersLeft(ResearchShipCtrl* ship) {
    co_await engine::WaitForSeconds{2.0f};
    while (ResearcherMgr::Instance().HasMovingResearchers())
        co_await engine::WaitForSeconds{0.5f};
    ship->ContinueJourneyFromLandPoint();
}

}  // namespace

void ResearchShipCtrl::Awake() {
    Build();
}

// Runs once; a second pass would create another model under the ship. Without a "Model" child the
// root itself is moved.
void ResearchShipCtrl::Build() {
    if (built) return;
    built = true;
    engine::Transform* root = transform();
    transModel = engine::Ref<engine::Transform>(root->Find("Model"));
    if (!transModel) transModel = engine::Ref<engine::Transform>(root);
    entryRoutePointsParent = engine::Ref<engine::Transform>(root->Find("EntryRoute"));
    exitRoutePointsParent = engine::Ref<engine::Transform>(root->Find("ExitRoute"));
    // The order of the children is the order of flight. A missing parent leaves the list empty,
    // and an empty entry route makes StartShipJourney refuse the trip.
    auto collect = [](engine::Transform* parent, std::vector<engine::Ref<engine::Transform>>& into) {
        into.clear();
        if (parent == nullptr) return;
        for (int32_t i = 0; i < parent->childCount(); ++i)
            into.emplace_back(parent->GetChild(i));
    };
    collect(entryRoutePointsParent.Get(), entryRoutePoints);
    collect(exitRoutePointsParent.Get(), exitRoutePoints);
    if (!model.empty()) {
        engine::GameObjectTemplate* tpl = LocalAssetMgr::Instance().Load_Prefab(model);
        if (tpl != nullptr) {
            engine::GameObject* instance = engine::Instantiate(tpl, transModel.Get());
            instance->transform()->SetLocalPosition({});
            instance->transform()->SetLocalRotation(engine::Quaternion::identity());
            ResearchShipView* view = instance->GetComponent<ResearchShipView>();
            if (view == nullptr) {
                engine::Log::Error("ResearchShipCtrl: the ship model \"" + model +
                                   "\" has no ResearchShipView");
            } else {
                researcherShipView = engine::Ref<ResearchShipView>(view);
                // The view reports the end of each door animation through these callbacks, and the
                // trip goes on from there. They have to be set before the first animation plays.
                view->OnDoorOpenComplete = [this] { OnDoorOpenComplete(); };
                view->OnDoorCloseComplete = [this] { OnDoorCloseComplete(); };
                view->gameObject()->SetActive(false);
            }
        }
    }
}

engine::Transform* ResearchShipCtrl::researcherShipLandPoint() const {
    FactoryView* world = FactoryViewMgr::Instance().currentFactoryView;
    return world != nullptr ? world->transShipDown.Get() : nullptr;
}

// The route parents are children of this root, so moving it carries both routes along and keeps
// their layout relative to the landing point. Only the position is taken over, not the rotation.
void ResearchShipCtrl::AnchorToLandPoint() {
    if (engine::Transform* land = researcherShipLandPoint()) transform()->SetPosition(land->position());
}

void ResearchShipCtrl::StartShipJourney(int32_t researcherCount, std::function<void(int32_t)> onComplete) {
    // A refused call returns before anything is stored, so the running trip keeps its own
    // passenger count and callback.
    if (isMoving || entryRoutePoints.empty()) return;
    // Has to come before the first route position is read below, or the ship would start from
    // where the route stood earlier.
    AnchorToLandPoint();
    _currentTransportCount = researcherCount;
    _onTransportComplete = std::move(onComplete);
    engine::Transform* ship = transModel.Get();
    ship->SetPosition(entryRoutePoints[0]->position());
    ship->SetRotation(StartRotation());
    if (ResearchShipView* view = researcherShipView.Get()) {
        view->gameObject()->SetActive(true);
        view->PlayFireBackParticle();
    }
    isMoving = true;
    isWaitingAtLandPoint = false;
    isPlayingDoorAnimation = false;
    currentStage = ShipMovementStage::EntryRoute;
    // The ship already stands on point 0, so point 1 is the first target. With a single entry
    // point it heads straight for the landing point.
    currentRoutePointIndex = 1;
    if (entryRoutePoints.size() >= 2) {
        currentTarget = entryRoutePoints[1];
    } else {
        currentStage = ShipMovementStage::ToLandPoint;
        currentTarget = engine::Ref<engine::Transform>(researcherShipLandPoint());
    }
}

void ResearchShipCtrl::Update() {
    if (isMoving && !isWaitingAtLandPoint && !isPlayingDoorAnimation) MoveShip();
}

// Moves one frame's step toward the current target, turns the ship, and on arrival picks the next
// target or stage. Without a target the ship stays where it is.
void ResearchShipCtrl::MoveShip() {
    engine::Transform* ship = transModel.Get();
    engine::Transform* target = currentTarget.Get();
    if (ship == nullptr) return;
    if (target == nullptr) {
        // The landing point went away (no world view): the trip cannot land.
        if (currentStage == ShipMovementStage::ToLandPoint)
            engine::Log::Warning("ResearchShipCtrl: no landing point");
        return;
    }
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 goal = target->position();
    const engine::Vector3 direction = goal - ship->position();
    // At a speed of 5 and a frame of 0.02 seconds the step is 0.1 units. MoveTowards stops at the
    // goal, so a long frame cannot overshoot it.
    ship->SetPosition(engine::Vector3::MoveTowards(ship->position(), goal, speed * dt));
    // The direction was measured before the step. When it is zero there is no heading to look
    // along, so the rotation is left alone.
    if (direction.sqrMagnitude() > 0.0f) {
        engine::Quaternion wanted = engine::Quaternion::LookRotation(direction.normalized());
        engine::Transform* land = researcherShipLandPoint();
        // In the last two units of the landing the ship turns to the landing point's own rotation
        // instead of its line of flight.
        if (currentStage == ShipMovementStage::ToLandPoint && land != nullptr &&
            engine::Vector3::Distance(ship->position(), land->position()) < 2.0f)
            wanted = land->rotation();
        // A frame of 0.02 seconds gives a factor of 0.1, so a tenth of the remaining turn is made
        // and the turning slows as it nears the wanted rotation.
        ship->SetRotation(engine::Quaternion::Slerp(ship->rotation(), wanted, dt * 5.0f));
    }
    if (engine::Vector3::Distance(ship->position(), goal) >= 0.1f) return;
    switch (currentStage) {
        case ShipMovementStage::EntryRoute:
            currentRoutePointIndex += 1;
            // With three entry points the index goes from 1 to 2 and then to 3, which equals the
            // size, so the landing point comes next.
            if (currentRoutePointIndex >= static_cast<int32_t>(entryRoutePoints.size())) {
                currentStage = ShipMovementStage::ToLandPoint;
                currentTarget = engine::Ref<engine::Transform>(researcherShipLandPoint());
                if (ResearchShipView* view = researcherShipView.Get()) view->StopFireBackParticle();
            } else {
                currentTarget = entryRoutePoints[static_cast<size_t>(currentRoutePointIndex)];
            }
            break;
        case ShipMovementStage::ToLandPoint:
            // The gradual turn only approaches the final rotation, so it is set exactly here.
            ship->SetRotation(target->rotation());
            // Set before the doors are started because OnDoorOpenComplete clears it. Without a
            // view that call happens right below, and setting the flag afterwards would leave the
            // ship paused.
            isPlayingDoorAnimation = true;
            Send::SendMsg(SendType::MoveCameraLook, target->position(), std::string("ResearchShipCtrl"));
            if (ResearchShipView* view = researcherShipView.Get()) {
                view->PlayDoorOpenAnimation();
            } else {
                OnDoorOpenComplete();
            }
            break;
        case ShipMovementStage::ExitRoute:
            currentRoutePointIndex += 1;
            if (currentRoutePointIndex >= static_cast<int32_t>(exitRoutePoints.size())) {
                // Cleared before the callback runs, so the callback can start the next journey.
                isMoving = false;
                if (ResearchShipView* view = researcherShipView.Get()) {
                    view->StopFireBackParticle();
                    view->gameObject()->SetActive(false);
                }
                // Calls a copy, since a new journey or a reset started from inside the callback
                // replaces the stored function while it is still running.
                std::function<void(int32_t)> done = _onTransportComplete;
                if (done) done(_currentTransportCount);
            } else {
                currentTarget = exitRoutePoints[static_cast<size_t>(currentRoutePointIndex)];
            }
            break;
        case ShipMovementStage::WaitingAtLandPoint:
            break;
    }
}

void ResearchShipCtrl::OnDoorOpenComplete() {
    isPlayingDoorAnimation = false;
    // Only a landing ship may let researchers out; a callback that arrives in another stage, such
    // as after a reset, is ignored.
    if (currentStage != ShipMovementStage::ToLandPoint) return;
    currentStage = ShipMovementStage::WaitingAtLandPoint;
    isWaitingAtLandPoint = true;
    engine::Transform* land = researcherShipLandPoint();
    // Uses the view's start point if there is one, then the landing point, then the ship's own
    // position.
    const engine::Vector3 spawn = researcherShipView && researcherShipView->transResearcherStartPoint
                                      ? researcherShipView->transResearcherStartPoint->position()
                                      : (land != nullptr ? land->position() : transModel->position());
    ResearchShipMgr::Instance().CreateResearchers(_currentTransportCount, spawn);
    // Started after the researchers are created, so the wait covers them too.
    StartCoroutine(CheckResearchersLeft(this));
}

// Called by the coroutine once nobody is moving. The stage stays at WaitingAtLandPoint while the
// doors close, because OnDoorCloseComplete accepts only that stage.
void ResearchShipCtrl::ContinueJourneyFromLandPoint() {
    if (!isWaitingAtLandPoint || currentStage != ShipMovementStage::WaitingAtLandPoint) return;
    ResearchShipView* view = researcherShipView.Get();
    if (view == nullptr) return;
    isPlayingDoorAnimation = true;
    view->PlayDoorCloseAnimation();
}

void ResearchShipCtrl::OnDoorCloseComplete() {
    isPlayingDoorAnimation = false;
    if (currentStage != ShipMovementStage::WaitingAtLandPoint || exitRoutePoints.empty()) return;
    Send::SendMsg(SendType::RefreshResearcherCount);
    ResearchShipMgr::Instance().lastArrivals = ResearcherMgr::Instance().researcherNames;
    NewResearchersWindow::OpenThis(ResearcherMgr::Instance().researcherNames);
    currentStage = ShipMovementStage::ExitRoute;
    // The ship is not on the exit route yet, so this route starts at index 0, unlike the entry
    // route.
    currentRoutePointIndex = 0;
    currentTarget = exitRoutePoints[0];
    // From here Update moves the ship again, with the exit stage and target already set.
    isWaitingAtLandPoint = false;
    if (ResearchShipView* view = researcherShipView.Get()) view->PlayFireBackParticle();
}

// Stops the coroutine and the door animation first, so neither can push the trip on after its
// state is cleared. The completion callback is dropped without being called. The built model and
// routes are kept, and the ship waits hidden at the first entry point for the next
// StartShipJourney.
void ResearchShipCtrl::OnReset() {
    StopAllCoroutines();
    if (ResearchShipView* view = researcherShipView.Get()) view->doorSequence.Kill();
    currentStage = ShipMovementStage::EntryRoute;
    currentRoutePointIndex = 0;
    isMoving = false;
    isWaitingAtLandPoint = false;
    isPlayingDoorAnimation = false;
    currentTarget.Reset();
    _onTransportComplete = nullptr;
    _currentTransportCount = 0;
    if (engine::Transform* ship = transModel.Get(); ship != nullptr && !entryRoutePoints.empty()) {
        ship->SetPosition(entryRoutePoints[0]->position());
        ship->SetRotation(StartRotation());
    }
    if (ResearchShipView* view = researcherShipView.Get()) view->gameObject()->SetActive(false);
}
