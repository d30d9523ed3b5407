#pragma once
// The research ship (template "Worker/Research/Ship/ResearchShipCtrl"): flies in along its entry route at
// 40 units a second, lands on the world's landing point, opens its door, lets up to two new researchers walk
// out one after the other, closes the door, announces the new researcher count and flies away along its exit
// route. The routes are children of the ship's root, which takes the landing point's position at each
// journey, so one template serves every world.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/RefEnum.h"

namespace engine {
class Transform;
}
class ResearchShipView;

class ResearchShipCtrl : public engine::Behaviour {
public:
    enum class ShipMovementStage : int32_t {
        EntryRoute = 0,
        ToLandPoint = 1,
        WaitingAtLandPoint = 2,
        ExitRoute = 3
    };

    // Starts a journey with `researcherCount` researchers; `onComplete` gets the count at the end of the exit
    // route. Nothing while the ship flies or without an entry route.
    void StartShipJourney(int32_t researcherCount, std::function<void(int32_t)> onComplete);
    void MoveShip();
    void OnDoorOpenComplete();
    void ContinueJourneyFromLandPoint();
    void OnDoorCloseComplete();
    // Back to the start: not moving, no trip, at the first entry point, hidden; the waiting routine stops.
    void OnReset();
    void Update() override;

    // The current world's landing point (null when no world view stands).
    engine::Transform* researcherShipLandPoint() const;

    std::string model;  // the ship model's template
    engine::Ref<engine::Transform> transModel;
    engine::Ref<ResearchShipView> researcherShipView;
    engine::Ref<engine::Transform> entryRoutePointsParent;
    std::vector<engine::Ref<engine::Transform>> entryRoutePoints;
    engine::Ref<engine::Transform> exitRoutePointsParent;
    std::vector<engine::Ref<engine::Transform>> exitRoutePoints;
    float speed = 40.0f;
    int32_t maxResearchersPerTransport = 2;
    engine::Ref<engine::Transform> currentTarget;
    int32_t currentRoutePointIndex = 0;
    bool isMoving = false;
    bool isWaitingAtLandPoint = false;
    bool isPlayingDoorAnimation = false;
    int32_t _currentTransportCount = 0;
    std::function<void(int32_t)> _onTransportComplete;
    ShipMovementStage currentStage = ShipMovementStage::EntryRoute;

protected:
    void Awake() override;

private:
    void Build();
    // Puts the route's root on the landing point.
    void AnchorToLandPoint();
    bool built = false;
};
