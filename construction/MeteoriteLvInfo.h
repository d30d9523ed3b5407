#pragma once
// Marker of a meteorite-stage piece: `ShowGrey` off keeps the piece invisible while it is being built
// instead of showing it in the highlight material.
#include "engine/core/Behaviour.h"

class MeteoriteLvInfo : public engine::Behaviour {
public:
    bool ShowGrey = true;
};
