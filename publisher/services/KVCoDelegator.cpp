/*
 * Starts and stops coroutines on one singleton host object. The static entry points restore the
 * host's hide flags first and then look it up again; without a host, starting gives an empty
 * handle and stopping does nothing.
 */
#include "publisher/services/KVCoDelegator.h"

#include <utility>

namespace Korvel::Bundles::Internal {

engine::RoutineHandle KVCoDelegator::StartRoutine(engine::Routine&& routine) {
    SetFlag();
    KVCoDelegator* host = Instance();
    if (host == nullptr) return {};
    return host->StartCoroutine(std::move(routine));
}

engine::RoutineHandle KVCoDelegator::StartRoutine(engine::Routine& routine) {
    SetFlag();
    KVCoDelegator* host = Instance();
    if (host == nullptr) return {};
    return host->StartCoroutine(routine);
}

void KVCoDelegator::StopRoutine(const engine::RoutineHandle& handle) {
    SetFlag();
    if (KVCoDelegator* host = Instance()) host->StopCoroutine(handle);
}

void KVCoDelegator::StopRoutine(const engine::Routine& routine) {
    SetFlag();
    if (KVCoDelegator* host = Instance()) host->StopCoroutine(routine);
}

void KVCoDelegator::StopRoutine(std::string_view routineName) {
    SetFlag();
    if (KVCoDelegator* host = Instance()) host->StopCoroutine(routineName);
}

void KVCoDelegator::SetFlag() {
    KVCoDelegator* host = Instance();
    if (host == nullptr) return;
    engine::GameObject* go = host->gameObject();
    // Written only when it differs, so repeated calls cost no more than a comparison.
    if (go->hideFlags() != engine::HideFlags::HideAndDontSave)
        go->SetHideFlags(engine::HideFlags::HideAndDontSave);
}

bool KVCoDelegator::OnSingletonCreate() {
    // The base may refuse the instance; its flags are then left alone here and the refusal is
    // passed on.
    if (!SingletonMonoBehavior::OnSingletonCreate()) return false;
    gameObject()->SetHideFlags(engine::HideFlags::HideAndDontSave);
    return true;
}

}  // namespace Korvel::Bundles::Internal
