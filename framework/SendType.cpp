/*
 * Converts SendType values to their names and back, and checks whether a raw integer is one of
 * them. The names live in two places that must agree: a switch for value to text and a table for
 * text to value. The membership test leans on the switch too, accepting a number only when it
 * yields a name. Nothing here keeps mutable state, so the functions can be called in any order,
 * and the texts handed out are string literals that stay valid for the whole run.
 */
#include "framework/SendType.h"

#include <array>
#include <utility>

namespace {

// Text-to-value half of the mapping, scanned from the top by ParseSendType. A new message kind
// needs an entry here and a case in EnumName: leaving it out here still compiles, but its name
// then fails to parse even though EnumName prints it. Listing a text twice would also compile, and
// the earlier entry would win. The entries are constant-initialised, so parsing works even while
// other files' globals are being constructed.
constexpr std::pair<std::string_view, SendType> kNames[] = {
    {"TimeUpdate", SendType::TimeUpdate},
    {"LoadingProgress", SendType::LoadingProgress},
    {"LangChange", SendType::LangChange},
    {"Scan", SendType::Scan},
    {"ScheduleChange", SendType::ScheduleChange},
    {"TrySaveData", SendType::TrySaveData},
    {"ShowBuildUI", SendType::ShowBuildUI},
    {"BuildTaskFinish", SendType::BuildTaskFinish},
    {"WaitBuildTimeChange", SendType::WaitBuildTimeChange},
    {"BuildCurrencyChange", SendType::BuildCurrencyChange},
    {"FacilityLevelChange", SendType::FacilityLevelChange},
    {"RefreshBuildStateView", SendType::RefreshBuildStateView},
    {"RefreshResourcesCount", SendType::RefreshResourcesCount},
    {"ADRewardShow", SendType::ADRewardShow},
    {"ADRewardStateChange", SendType::ADRewardStateChange},
    {"AdRewardHide", SendType::AdRewardHide},
    {"AdRewardUse", SendType::AdRewardUse},
    {"ADRewardShowBtn", SendType::ADRewardShowBtn},
    {"RefreshMainNew", SendType::RefreshMainNew},
    {"RefreshAgent", SendType::RefreshAgent},
    {"ShowTip", SendType::ShowTip},
    {"HideTip", SendType::HideTip},
    {"ResetTip", SendType::ResetTip},
    {"NextWorld", SendType::NextWorld},
    {"RefreshFacilityView", SendType::RefreshFacilityView},
    {"RefreshBuildingView", SendType::RefreshBuildingView},
    {"FocusOn", SendType::FocusOn},
    {"RewadPlusCountChange", SendType::RewadPlusCountChange},
    {"RefreshRewardPlusTime", SendType::RefreshRewardPlusTime},
    {"RefreshDaily", SendType::RefreshDaily},
    {"RefreshTutorial", SendType::RefreshTutorial},
    {"RefreshBuildProgress", SendType::RefreshBuildProgress},
    {"RefreshScheduleUIView", SendType::RefreshScheduleUIView},
    {"RefreshPlanetUI", SendType::RefreshPlanetUI},
    {"RefreshPlanetView", SendType::RefreshPlanetView},
    {"ReplenishResearcherCount", SendType::ReplenishResearcherCount},
    {"RefreshResearcherCount", SendType::RefreshResearcherCount},
    {"RefreshCollection", SendType::RefreshCollection},
    {"ResearchShipTransportRequest", SendType::ResearchShipTransportRequest},
    {"CoinChange", SendType::CoinChange},
    {"RefreshGold", SendType::RefreshGold},
    {"ShowFlyCoin", SendType::ShowFlyCoin},
    {"Upgraded", SendType::Upgraded},
    {"UpgradeComplete", SendType::UpgradeComplete},
    {"ApplyWorkerSpeedMul", SendType::ApplyWorkerSpeedMul},
    {"ApplyWorkerSpeedUpgrade", SendType::ApplyWorkerSpeedUpgrade},
    {"ApplyWorkerCapacityUpgrade", SendType::ApplyWorkerCapacityUpgrade},
    {"ApplyResearcherIncomeUpgrade", SendType::ApplyResearcherIncomeUpgrade},
    {"ApplyResearcherSpeedUpgrade", SendType::ApplyResearcherSpeedUpgrade},
    {"RefreshBuildingInfoData", SendType::RefreshBuildingInfoData},
    {"MoveCameraLook", SendType::MoveCameraLook},
    {"RefreshWorkerCount", SendType::RefreshWorkerCount},
    {"PlaySound", SendType::PlaySound},
    {"RefreshBuildWinData", SendType::RefreshBuildWinData},
    {"UpgradeLvUp", SendType::UpgradeLvUp},
    {"UpgradeLvInit", SendType::UpgradeLvInit},
    {"UnlockWorld", SendType::UnlockWorld},
    {"BuildingUnlock", SendType::BuildingUnlock},
    {"RefreshLookMeteoriteView", SendType::RefreshLookMeteoriteView},
    {"RefreshMeteoriteShow", SendType::RefreshMeteoriteShow},
    {"FirshShowMeteorite", SendType::FirshShowMeteorite},
    {"RefreshMeteoriteResearch", SendType::RefreshMeteoriteResearch},
    {"RefreshMeteoriteResearchTime", SendType::RefreshMeteoriteResearchTime},
    {"RefreshMeteoriteResearchMoney", SendType::RefreshMeteoriteResearchMoney},
    {"RefreshMeteoriteResearchWaitTime", SendType::RefreshMeteoriteResearchWaitTime},
    {"MeteoriteLiftWaitCollect", SendType::MeteoriteLiftWaitCollect},
    {"BuildMeteorite", SendType::BuildMeteorite},
    {"BuildMeteoriteComplete", SendType::BuildMeteoriteComplete},
    {"DiamondChange", SendType::DiamondChange},
};

}  // namespace

// Gives the enumerator's identifier exactly as spelled in code, so that feeding the result to
// ParseSendType returns the same value: SendType::Scan gives "Scan", which parses back to
// SendType::Scan. A value matching no case gives an empty view rather than an error, and
// IsSendType relies on that, so no case may return an empty text.
std::string_view EnumName(SendType kind) {
    // With no default label, compilers that check switches over enums can warn when an enumerator
    // has no case. Two enumerators sharing one number would be rejected here as duplicate cases.
    switch (kind) {
        case SendType::TimeUpdate:
            return "TimeUpdate";
        case SendType::LoadingProgress:
            return "LoadingProgress";
        case SendType::LangChange:
            return "LangChange";
        case SendType::Scan:
            return "Scan";
        case SendType::ScheduleChange:
            return "ScheduleChange";
        case SendType::TrySaveData:
            return "TrySaveData";
        case SendType::ShowBuildUI:
            return "ShowBuildUI";
        case SendType::BuildTaskFinish:
            return "BuildTaskFinish";
        case SendType::WaitBuildTimeChange:
            return "WaitBuildTimeChange";
        case SendType::BuildCurrencyChange:
            return "BuildCurrencyChange";
        case SendType::FacilityLevelChange:
            return "FacilityLevelChange";
        case SendType::RefreshBuildStateView:
            return "RefreshBuildStateView";
        case SendType::RefreshResourcesCount:
            return "RefreshResourcesCount";
        case SendType::ADRewardShow:
            return "ADRewardShow";
        case SendType::ADRewardStateChange:
            return "ADRewardStateChange";
        // Capitals differ within this group: AdRewardHide and AdRewardUse have a small d, while
        // ADRewardShow, ADRewardStateChange and ADRewardShowBtn do not. Parsing is case-sensitive,
        // so "ADRewardHide" finds nothing.
        case SendType::AdRewardHide:
            return "AdRewardHide";
        case SendType::AdRewardUse:
            return "AdRewardUse";
        case SendType::ADRewardShowBtn:
            return "ADRewardShowBtn";
        case SendType::RefreshMainNew:
            return "RefreshMainNew";
        case SendType::RefreshAgent:
            return "RefreshAgent";
        case SendType::ShowTip:
            return "ShowTip";
        case SendType::HideTip:
            return "HideTip";
        case SendType::ResetTip:
            return "ResetTip";
        case SendType::NextWorld:
            return "NextWorld";
        case SendType::RefreshFacilityView:
            return "RefreshFacilityView";
        case SendType::RefreshBuildingView:
            return "RefreshBuildingView";
        case SendType::FocusOn:
            return "FocusOn";
        // The spelling "Rewad" matches the enumerator and the table entry; changing the text in
        // one place alone would break the round trip.
        case SendType::RewadPlusCountChange:
            return "RewadPlusCountChange";
        case SendType::RefreshRewardPlusTime:
            return "RefreshRewardPlusTime";
        case SendType::RefreshDaily:
            return "RefreshDaily";
        case SendType::RefreshTutorial:
            return "RefreshTutorial";
        case SendType::RefreshBuildProgress:
            return "RefreshBuildProgress";
        case SendType::RefreshScheduleUIView:
            return "RefreshScheduleUIView";
        case SendType::RefreshPlanetUI:
            return "RefreshPlanetUI";
        case SendType::RefreshPlanetView:
            return "RefreshPlanetView";
        case SendType::ReplenishResearcherCount:
            return "ReplenishResearcherCount";
        case SendType::RefreshResearcherCount:
            return "RefreshResearcherCount";
        case SendType::RefreshCollection:
            return "RefreshCollection";
        case SendType::ResearchShipTransportRequest:
            return "ResearchShipTransportRequest";
        case SendType::CoinChange:
            return "CoinChange";
        case SendType::RefreshGold:
            return "RefreshGold";
        case SendType::ShowFlyCoin:
            return "ShowFlyCoin";
        case SendType::Upgraded:
            return "Upgraded";
        case SendType::UpgradeComplete:
            return "UpgradeComplete";
        case SendType::ApplyWorkerSpeedMul:
            return "ApplyWorkerSpeedMul";
        case SendType::ApplyWorkerSpeedUpgrade:
            return "ApplyWorkerSpeedUpgrade";
        case SendType::ApplyWorkerCapacityUpgrade:
            return "ApplyWorkerCapacityUpgrade";
        case SendType::ApplyResearcherIncomeUpgrade:
            return "ApplyResearcherIncomeUpgrade";
        case SendType::ApplyResearcherSpeedUpgrade:
            return "ApplyResearcherSpeedUpgrade";
        case SendType::RefreshBuildingInfoData:
            return "RefreshBuildingInfoData";
        case SendType::MoveCameraLook:
            return "MoveCameraLook";
        case SendType::RefreshWorkerCount:
            return "RefreshWorkerCount";
        case SendType::PlaySound:
            return "PlaySound";
        case SendType::RefreshBuildWinData:
            return "RefreshBuildWinData";
        case SendType::UpgradeLvUp:
            return "UpgradeLvUp";
        case SendType::UpgradeLvInit:
            return "UpgradeLvInit";
        case SendType::UnlockWorld:
            return "UnlockWorld";
        case SendType::BuildingUnlock:
            return "BuildingUnlock";
        case SendType::RefreshLookMeteoriteView:
            return "RefreshLookMeteoriteView";
        case SendType::RefreshMeteoriteShow:
            return "RefreshMeteoriteShow";
        case SendType::FirshShowMeteorite:
            return "FirshShowMeteorite";
        // This text is also the start of the Time, Money and WaitTime names below. They stay
        // distinct because ParseSendType compares whole texts, length included, not prefixes.
        case SendType::RefreshMeteoriteResearch:
            return "RefreshMeteoriteResearch";
        case SendType::RefreshMeteoriteResearchTime:
            return "RefreshMeteoriteResearchTime";
        case SendType::RefreshMeteoriteResearchMoney:
            return "RefreshMeteoriteResearchMoney";
        case SendType::RefreshMeteoriteResearchWaitTime:
            return "RefreshMeteoriteResearchWaitTime";
        case SendType::MeteoriteLiftWaitCollect:
            return "MeteoriteLiftWaitCollect";
        case SendType::BuildMeteorite:
            return "BuildMeteorite";
        case SendType::BuildMeteoriteComplete:
            return "BuildMeteoriteComplete";
        case SendType::DiamondChange:
            return "DiamondChange";
    }
    // Reached when the value equals none of the enumerators above, which a cast from an integer
    // can produce.
    return {};
}

// Only the argument's type matters: the value is ignored, so even a number cast to SendType that
// has no name gets the same answer.
std::string_view EnumTypeName(SendType) {
    return "SendType";
}

// Needs the exact identifier: no trimming, no case folding, no "SendType::" prefix and no digits.
// So "Scan" gives SendType::Scan, while "scan", " Scan" and the empty text all give nullopt, which
// callers must check before using the value.
std::optional<SendType> ParseSendType(std::string_view name) {
    // A linear walk, so unknown text is the dearest case: it is compared with every entry.
    for (const auto& [text, kind] : kNames) {
        if (text == name) return kind;
    }
    return std::nullopt;
}

// Tests a raw integer by asking EnumName for its name, so a gap between enumerator values is
// refused just as a number past the end is; a plain range check would let gaps through. The cast
// itself checks nothing.
bool IsSendType(int32_t value) {
    return !EnumName(static_cast<SendType>(value)).empty();
}
