#pragma once
// A visitor in the world: the craft that brings a collected visitor's load of raw materials and drops it into
// the current world's lift stocks. The world view keeps one per visitor kind (none for `Gold`), binds it with
// `SetData` whenever the view is set up, steps it every frame and clears it at a world change.
#include <cstdint>

#include "construction/ILiftPlat.h"
#include "framework/RefEnum.h"
#include "screens/FighterType.h"

// The trigger events of the visitors' machines; their drop loops run over `PutGetState`.
ENGINE_ENUM(FighterTrigger, Work = 0, StartGo = 1, DanceEnd = 2, UFORecycle = 3)

class IFighterCtrl {
public:
    virtual ~IFighterCtrl() = default;
    virtual FighterType GetFighterType() const = 0;
    // Takes the world view's named points and starts the machines afresh (idle).
    virtual void SetData() = 0;
    // Stops a visit wherever it is, lands what is in the air and hides the craft.
    virtual void ClearData() = 0;
    // One logic step of the machines.
    virtual void Update() = 0;
    // Starts a visit that drops these amounts; during a visit only the amounts change.
    virtual void Show(float rewardAlloy, float rewardChip, float rewardEnergy) = 0;
};
