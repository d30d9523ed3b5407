#pragma once
// One tier of a full-screen advert plan: an ad unit and its floor eCPM.
#include <string>

struct QuillAdUnitConfig {
    std::string unitId;
    double csEcpm = 0.0;
};
