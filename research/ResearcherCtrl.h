#pragma once
// One researcher of the institute, made once per profile in a process and reused for that profile after a
// world change.
//
// The researcher character is not built yet: no pooled scene object, model, path agent, progress bar or
// state machine stands behind a researcher, so a researcher is its data and the place its model would stand.
// The manager already creates, counts, numbers and resets researchers through the calls below; each call
// marked "character" does only its data part until the character arrives.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearcherData.h"

class ResearcherCtrl {
public:
    // Character: takes the researcher object from the pool and starts its state machine. Today a researcher
    // with fresh data and no scene object.
    static std::unique_ptr<ResearcherCtrl> Create();

    // Character: shows the model of the profile and activates the researcher; today the work speed only.
    void RefreshView();
    // Efficiency = the manager's work-speed factor (the character also scales its walk and animations).
    void RefreshWorkSpeed();
    // Character: puts the model on a usable point and starts working there. A point that is missing or
    // cannot be used is refused with a warning.
    void TeleportToInteraction(ResearchInterCtrl* point);
    // The world change: stops, forgets its points and hides.
    void OnReset();

    // Where the walking model stands, and the point it works at (null when none).
    void SetModelPosition(engine::Vector3 position) { modelPosition = position; }
    engine::Vector3 ModelPosition() const { return modelPosition; }
    ResearchInterCtrl* CurrentInterCtrl() const { return currentInterCtrl.Get(); }
    bool IsActive() const { return active; }

    ResearcherData data;

private:
    engine::Vector3 modelPosition;
    engine::Ref<ResearchInterCtrl> currentInterCtrl;
    bool active = false;
};
