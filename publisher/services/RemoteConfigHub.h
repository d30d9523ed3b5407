#pragma once
// Owner of the run's one remote-configuration provider, shared by the A/B groups and the advert tier plan.
#include <cstdint>
#include <memory>

#include "publisher/services/FirebaseRemoteConfigProvider.h"

namespace Korvel::Bundles::Internal::Analytics {

class RemoteConfigHub {
public:
    static std::shared_ptr<FirebaseRemoteConfigProvider> Provider();
    // 0 h with the remote tier plan in developer mode, else 12 h with the remote build configuration, else 24
    // h.
    static int64_t ResolveFetchIntervalHours(bool abRemoteEnabled, bool tierPlanActive, bool devMode);
    static void ResetForTests();
};

}  // namespace Korvel::Bundles::Internal::Analytics
