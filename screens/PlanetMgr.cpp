/*
 * Keeps the unlock state of each planet and the chosen one, saving both as they change. PlanetInfo
 * decides whether a purchase, choice or preview is allowed, writes the choice through PlanetMgr
 * and then broadcasts, so windows redraw from the stored state without being called directly.
 */
#include "screens/PlanetMgr.h"

#include "engine/core/Log.h"
#include "framework/Send.h"

namespace {

void SendRefreshView(PlanetType type) {
    Send::SendMsg(SendType::RefreshPlanetView,
                  engine::Arg::Enum(static_cast<int32_t>(type), "PlanetType", RefEnumName(type)));
}

}  // namespace

PlanetInfo::PlanetInfo(::PlanetType type) : planetType(type), refPlanet(RefPlanet::GetRefPlanet(type)) {
    // A planet the table does not list cannot be had.
    const ::UnLockItemResult initial =
        refPlanet != nullptr ? refPlanet->UnLockItemResult : ::UnLockItemResult::Fail;
    // The table's state is just the default here: once a state has been saved, the saved one wins.
    m_UnLockItemResult = LocalSave::GetEnum(Key(), initial);
}

std::string PlanetInfo::Key() const {
    return std::string(UNLOCKITEMRESULT) + "_" + std::string(RefEnumName(planetType)) + "_PlanetInfo";
}

void PlanetInfo::SetUnLockItemResult(::UnLockItemResult value) {
    m_UnLockItemResult = value;
    LocalSave::SetEnum(Key(), value);
}

bool PlanetInfo::TryBuy() {
    if (m_UnLockItemResult != ::UnLockItemResult::Success) {
        engine::Log::Warning("PlanetInfo: " + std::string(RefEnumName(planetType)) + " cannot be unlocked");
        return false;
    }
    // Leaving Success makes a second TryBuy return false, so one unlock is reported once.
    SetUnLockItemResult(::UnLockItemResult::Unlocked);
    Send::SendMsg(SendType::RefreshPlanetUI);
    return true;
}

bool PlanetInfo::TrySelect() {
    if (!IsUnlocked()) {
        engine::Log::Warning("PlanetInfo: " + std::string(RefEnumName(planetType)) + " is locked");
        return false;
    }
    // Stored before the messages go out, so listeners that ask PlanetMgr find the new choice.
    PlanetMgr::Instance().SetPlanetType(planetType);
    Send::SendMsg(SendType::RefreshPlanetUI);
    SendRefreshView(planetType);
    return true;
}

void PlanetInfo::TryPreView() {
    if (IsUnlocked()) PlanetMgr::Instance().SetPlanetType(planetType);
    Send::SendMsg(SendType::RefreshPlanetUI);
    SendRefreshView(planetType);
}

void PlanetMgr::Init() {
    m_PlanetType = LocalSave::GetEnum(PLANETTYPE_KEY, ::PlanetType::Earth);
    // A saved choice that is not (or no longer) unlocked falls back to the first planet.
    if (!GetInfo(m_PlanetType)->IsUnlocked()) m_PlanetType = ::PlanetType::Earth;
}

// Creates the entry on first request. The map keeps ownership, so callers hold a plain pointer and
// must not delete it.
PlanetInfo* PlanetMgr::GetInfo(::PlanetType type) {
    auto it = DicPlanetInfos.find(type);
    if (it == DicPlanetInfos.end())
        it = DicPlanetInfos.emplace(type, std::make_unique<PlanetInfo>(type)).first;
    return it->second.get();
}
