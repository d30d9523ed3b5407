/*
 * Ties each component class to the name under which the template loader knows it, and names the
 * members the loader can fill in. The name strings are separate from the C++ identifiers, so
 * renaming a class or member does not change them, and changing a string breaks its match with the
 * template data.
 */
#include "screens/ScreensUiRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "screens/AdsWindow.h"
#include "screens/AirShipWindow.h"
#include "screens/GoldItemWindow.h"
#include "screens/KVMsgTipWindow.h"
#include "screens/LanguageWindow.h"
#include "screens/MainWindow.h"
#include "screens/NewWorkerWindow.h"
#include "screens/PlanetWindow.h"
#include "screens/RateWindow.h"
#include "screens/RevealWindow.h"
#include "screens/RewardPlusBtnProxy.h"
#include "screens/SettingWindow.h"
#include "screens/SignWindow.h"
#include "screens/SpinWindow.h"
#include "screens/TopDataWindow.h"

void RegisterScreensUiComponents() {
    engine::ComponentRegistry::Register<AdsWindow>("AdsWindow");
    engine::ComponentRegistry::Register<AirShipWindow>("AirShipWindow");
    engine::ComponentRegistry::Register<GoldItemWindow>("GoldItemWindow");
    // Here closeTime is exposed as well, so its value can come from the template.
    engine::ComponentRegistry::Register<KVMsgTipWindow>("KVMsgTipWindow")
        .Field("closeTime", &KVMsgTipWindow::closeTime);
    engine::ComponentRegistry::Register<LanguageWindow>("LanguageWindow");
    engine::ComponentRegistry::Register<MainWindow>("MainWindow");
    engine::ComponentRegistry::Register<NewWorkerWindow>("NewWorkerWindow");
    engine::ComponentRegistry::Register<PlanetWindow>("PlanetWindow");
    engine::ComponentRegistry::Register<RateWindow>("RateWindow");
    engine::ComponentRegistry::Register<RevealWindow>("RevealWindow");
    engine::ComponentRegistry::Register<SettingWindow>("SettingWindow");
    engine::ComponentRegistry::Register<SignWindow>("SignWindow");
    engine::ComponentRegistry::Register<SpinWindow>("SpinWindow");
    engine::ComponentRegistry::Register<TopDataWindow>("TopDataWindow");
    // A plain component, not a window. Awake parses AdTypeStr, so the loader's value has to be in
    // place by then. The txtPlus link comes only from this reference; Awake does not search for
    // it.
    engine::ComponentRegistry::Register<RewardPlusBtnProxy>("RewardPlusBtnProxy")
        .Field("AdTypeStr", &RewardPlusBtnProxy::AdTypeStr)
        .Field("rewardX", &RewardPlusBtnProxy::rewardX)
        .Field("ResetY", &RewardPlusBtnProxy::ResetY)
        .Reference("txtPlus", &RewardPlusBtnProxy::txtPlus);
}
