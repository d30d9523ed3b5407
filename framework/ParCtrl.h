#pragma once
// Plays a one-shot particle effect of the pool folder "Particle" by name and gives it back to the pool once
// the effect's duration has passed in real time (a paused game still clears its effects).
#include <string>

#include "engine/routine/Routine.h"
#include "framework/SingletonMonoBehavior.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class ParCtrl : public SingletonMonoBehavior<ParCtrl> {
public:
    // The playing effect, or null (after an error line) when the template is missing or has no particle
    // system; an object without one goes straight back to the pool.
    engine::ParticleSystem* ShowPar(const std::string& name);

private:
    engine::Routine RecycleAfter(engine::Ref<engine::GameObject> go, std::string name, float seconds);
};
