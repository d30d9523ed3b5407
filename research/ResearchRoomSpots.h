#pragma once
// The research room's free daze spots in a world view (the object "ResearchSpots" of the world template):
// its children stand only while the current world's research room is finished, so researchers never think
// in an empty lot. A spot that comes up registers itself with the interaction points.
#include "engine/core/Behaviour.h"

class ResearchRoomSpots : public engine::Behaviour {
public:
    static constexpr float CheckInterval = 0.5f;

    // Shows or hides the spots to match the current world's research room.
    void Refresh();
    static bool ResearchRoomFinished();

    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    float sinceCheck = 0.0f;
};
