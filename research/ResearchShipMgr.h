#pragma once
// The research ship that brings the researchers a world needs after its start. A finished building that
// raises the need makes the researcher manager note the pending count and send ResearchShipTransportRequest;
// the ship then flies trips of at most two researchers until none is pending. A request while the ship flies
// is ignored: the trip's end starts the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BroadcastCallBack.h"
#include "framework/Singleton.h"

namespace engine {
class GameObjectTemplate;
}
class ResearchShipCtrl;

class ResearchShipMgr : public Singleton<ResearchShipMgr> {
    friend class Singleton<ResearchShipMgr>;

public:
    static constexpr const char* ShipTemplate = "Worker/Research/Ship/ResearchShipCtrl";

    // Loads the ship template and listens to ResearchShipTransportRequest.
    void Init();
    void OnStart() { ResearchShipTransportRequest(); }
    // The world change: the ship goes back to its start and stops its routines.
    void OnReset();

    void OnResearchShipTransportRequest(const MsgArgs& args);
    void ResearchShipTransportRequest();
    // Creates the ship when missing; while it rests and researchers are pending, a trip of
    // min(pending, 2) researchers whose end calls `onComplete` with the count delivered.
    void TryStartTransport(std::function<void(int32_t)> onComplete);
    void OnResearchersTransported(int32_t count);
    // The walk-out of `count` researchers from `spawn`, run by the researcher manager.
    void CreateResearchers(int32_t count, engine::Vector3 spawn);

    ResearchShipCtrl* GetResearchShipCtrl() const { return _researchShipCtrlInstance.Get(); }
    bool IsShipTransporting() const;
    int32_t GetPendingResearcherCount() const;
    void StartShipTransport(int32_t count, std::function<void(int32_t)> onComplete);

    // The profile ids the last landed trip brought (what the new-researchers window shows).
    std::vector<std::string> lastArrivals;
    // Every trip started, by its researcher count.
    std::vector<int32_t> trips;

private:
    ResearchShipMgr() = default;

    engine::GameObjectTemplate* _researchShipCtrlObj = nullptr;
    engine::Ref<ResearchShipCtrl> _researchShipCtrlInstance;
};
