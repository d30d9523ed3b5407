#pragma once
// The planet backdrops. `PlanetMgr` keeps the chosen planet (saved under "PLANETTYPE_PlanetMgr") and one
// `PlanetInfo` per planet, made on first use, whose unlock state starts as the planet table says and is
// saved under "UNLOCKITEMRESULT_<planet>_PlanetInfo" once it changes.
//
// A planet marked `Success` is unlocked by watching a rewarded advert; `Fail` cannot be unlocked here. The
// chosen planet is always an unlocked one; a locked planet can be previewed (shown) without being chosen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/LocalSave.h"
#include "framework/Singleton.h"
#include "screens/PlanetType.h"
#include "screens/RefPlanet.h"
#include "screens/UnLockItemResult.h"

class PlanetInfo {
public:
    static constexpr const char* UNLOCKITEMRESULT = "UNLOCKITEMRESULT";

    explicit PlanetInfo(::PlanetType type);

    // The save key of this planet's state.
    std::string Key() const;
    ::UnLockItemResult UnLockItemResult() const { return m_UnLockItemResult; }
    void SetUnLockItemResult(::UnLockItemResult value);
    bool IsUnlocked() const { return m_UnLockItemResult == ::UnLockItemResult::Unlocked; }

    // Unlocks a planet that can be unlocked (the advert was watched); true when it changed.
    bool TryBuy();
    // Chooses this planet when it is unlocked; a locked one is refused with a log line.
    bool TrySelect();
    // Shows this planet; an unlocked one becomes the choice, a locked one is only shown.
    void TryPreView();

    ::PlanetType planetType;
    const RefPlanet* refPlanet;

private:
    ::UnLockItemResult m_UnLockItemResult;
};

class PlanetMgr : public Singleton<PlanetMgr> {
    friend class Singleton<PlanetMgr>;

public:
    static constexpr const char* PLANETTYPE = "PLANETTYPE";
    static constexpr const char* PLANETTYPE_KEY = "PLANETTYPE_PlanetMgr";

    void Init();
    ::PlanetType PlanetType() const { return m_PlanetType; }
    void SetPlanetType(::PlanetType value) {
        m_PlanetType = value;
        LocalSave::SetEnum(PLANETTYPE_KEY, value);
    }
    PlanetInfo* GetInfo(::PlanetType type);

    std::map<::PlanetType, std::unique_ptr<PlanetInfo>> DicPlanetInfos;

private:
    PlanetMgr() = default;
    ::PlanetType m_PlanetType = ::PlanetType::Earth;
};
