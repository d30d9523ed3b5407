#include "workers/WorkerMgr.h"

#include "workers/WorkerRegistration.h"

void WorkerMgr::Init() {
    RegisterWorkerComponents();
}
