#pragma once
// Moves a panel down on notched phones with older Android versions (API level 27 and below), where the
// system does not keep content out of the notch. Runs once when its object comes to life.
#include <cstdint>

#include "engine/core/Behaviour.h"

class SafeAdapt : public engine::Behaviour {
public:
    enum class Device : int32_t { Phone = 0, PhoneX = 1, Ipad = 2 };

    int32_t _sdkVersion = -1;
    Device device = Device::Phone;
    float AdaptMoveY = -88.0f;

    // The API level read from the operating-system text ("Android OS 8.1.0 / API-27 (...)"): the three
    // characters after its first "-"; -1 when the text has no "-" or no number there.
    int32_t AndroidSDKVersion();
    void GetDeviceType();

protected:
    void Awake() override;
};
