#pragma once
// One tier of a full-screen advert plan as the settings asset and the remote plan deliver it: an ad unit and
// its floor eCPM.
#include <string>

#include "engine/store/JsonUtility.h"

struct QuillAdUnitConfig {
    std::string unitId;
    double csEcpm = 0.0;
    ENGINE_JSON_FIELDS(unitId, csEcpm)
};
