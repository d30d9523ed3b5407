#pragma once
// Every unit of material that moves in the base flies as a small pooled model along an arc: lift loads onto
// their stock, machine batches onto their pile, units into and out of workers' hands, visitor drops onto the
// lift stocks. A flight takes its model from the object pool, moves it along a parabola (the end transform
// is followed while it moves) while turning it towards the end rotation, and when it is over calls the
// caller's completion with the flight's sequence and gives the model back. Callers change their counts in
// that completion, so a unit counts as arrived only when its model lands.
//
// The sequence is the caller's handle: `Complete()` lands the flight at once (completion, then the model
// back to the pool); `Kill()` cancels it: the completion never runs, the model goes back to the pool.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "framework/Singleton.h"

using FlyThingCompleted = std::function<void(engine::Sequence)>;

class FlyItemMgr : public Singleton<FlyItemMgr> {
    friend class Singleton<FlyItemMgr>;

public:
    // From `transStart` (its position and rotation now) to `transEnd` (its position at every step, its
    // rotation now), at unit scale.
    engine::Sequence FlyThing(engine::Transform* transStart, engine::Transform* transEnd, float time,
                              const std::string& name, const std::string& path, FlyThingCompleted onComplete,
                              float flyhigh);
    // The same with the model at local scale `InitPos`.
    engine::Sequence FlyThing(engine::Transform* transStart, engine::Transform* transEnd,
                              engine::Vector3 InitPos, float time, const std::string& name,
                              const std::string& path, FlyThingCompleted onComplete, float flyhigh);
    // Between fixed points, with start and end rotation angles, at unit scale.
    engine::Sequence FlyThing(engine::Vector3 posStart, engine::Vector3 rotStart, engine::Vector3 posEnd,
                              engine::Vector3 rotEnd, float time, const std::string& name,
                              const std::string& path, FlyThingCompleted onComplete, float flyhigh);

private:
    FlyItemMgr() = default;
    struct Route;
    engine::Sequence Fly(Route route, float time, const std::string& name, const std::string& path,
                         FlyThingCompleted onComplete, float flyhigh);
};
