#pragma once
// The planet backdrop the player has chosen, saved under "PLANETTYPE_PlanetMgr".
#include <cstdint>
#include "framework/LocalSave.h"
#include "framework/Singleton.h"
#include "screens/PlanetType.h"

class PlanetMgr : public Singleton<PlanetMgr> {
    friend class Singleton<PlanetMgr>;

public:
    static constexpr const char* PLANETTYPE_KEY = "PLANETTYPE_PlanetMgr";

    void Init() { m_PlanetType = LocalSave::GetEnum(PLANETTYPE_KEY, ::PlanetType::Earth); }
    ::PlanetType PlanetType() const { return m_PlanetType; }
    void SetPlanetType(::PlanetType value) {
        m_PlanetType = value;
        LocalSave::SetEnum(PLANETTYPE_KEY, value);
    }

private:
    PlanetMgr() = default;
    ::PlanetType m_PlanetType = ::PlanetType::Earth;
};
