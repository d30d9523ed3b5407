#include "construction/ConstructionUiRegistration.h"

#include "construction/NewWorldWindow.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterConstructionUiComponents() {
    engine::ComponentRegistry::Register<NewWorldWindow>("NewWorldWindow")
        .Field("CoinCost", &NewWorldWindow::CoinCost);
}
