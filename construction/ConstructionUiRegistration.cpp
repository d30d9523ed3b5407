/*
 * Makes the construction windows and their scroll lists known to the component registry under the
 * names that templates use.
 */
#include "construction/ConstructionUiRegistration.h"

#include "construction/BuildingItemScrollRect.h"
#include "construction/FacilityItemScrollRect.h"
#include "construction/FacilityWindow.h"
#include "construction/NewWorldWindow.h"
#include "construction/SSWindow.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterConstructionUiComponents() {
    // CoinCost is the one member exposed here by name; renaming that string would break templates
    // that set it.
    engine::ComponentRegistry::Register<NewWorldWindow>("NewWorldWindow")
        .Field("CoinCost", &NewWorldWindow::CoinCost);
    engine::ComponentRegistry::Register<GamePlay::UI::SSWindow>("SSWindow");
    engine::ComponentRegistry::Register<GamePlay::UI::FacilityWindow>("FacilityWindow");
    engine::ComponentRegistry::Register<BuildingItemScrollRect>("BuildingItemScrollRect");
    engine::ComponentRegistry::Register<FacilityItemScrollRect>("FacilityItemScrollRect");
}
