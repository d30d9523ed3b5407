/*
 * Ties three component classes to the string names under which the component registry knows them;
 * only DoorProxy also exposes members as named fields.
 */
#include "workers/WorkerRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "workers/BackpackProxy.h"
#include "workers/DoorProxy.h"
#include "workers/HandProxy.h"

void RegisterWorkerComponents() {
    engine::ComponentRegistry::Register<HandProxy>("HandProxy");
    engine::ComponentRegistry::Register<BackpackProxy>("BackpackProxy");
    engine::ComponentRegistry::Register<DoorProxy>("DoorProxy")
        .Field("offset", &DoorProxy::offset)
        .Field("duration", &DoorProxy::duration);
}
