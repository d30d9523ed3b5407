/*
 * Creates the run's shared remote-configuration provider on the first request and returns that
 * same instance afterwards. The minimum fetch interval is worked out once, at creation, so a
 * settings or tier-plan change after the first `Provider` call leaves it as it was.
 */
#include "publisher/services/RemoteConfigHub.h"

#include "publisher/ads/QuillRemotePlan.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal::Analytics {
namespace {
std::shared_ptr<FirebaseRemoteConfigProvider>& m_provider() {
    static std::shared_ptr<FirebaseRemoteConfigProvider> provider;
    return provider;
}
}  // namespace

int64_t RemoteConfigHub::ResolveFetchIntervalHours(bool abRemoteEnabled, bool tierPlanActive, bool devMode) {
    // Tested first, so it wins over the build configuration: all three flags true gives 0, not 12.
    if (tierPlanActive && devMode) return 0;
    return abRemoteEnabled ? 12 : 24;
}

std::shared_ptr<FirebaseRemoteConfigProvider> RemoteConfigHub::Provider() {
    auto& p = m_provider();
    if (!p) {
        p = std::make_shared<FirebaseRemoteConfigProvider>(
            FirebaseRemoteConfigProvider::DEFAULT_FETCH_TIMEOUT);
        int64_t hours = ResolveFetchIntervalHours(SDKBundle::IsRemoteBuildConfigEnabled(),
                                                  QuillRemotePlan::IsActive(), SDKBundle::IsEnableDevMode());
        p->SetMinimumFetchIntervalHours(hours);
        KVLog::Log(FirebaseRemoteConfigProvider::TAG,
                   "[RC] 共用提供者创建，最小拉取间隔 " + std::to_string(hours) + "h");
    }
    return p;
}

void RemoteConfigHub::ResetForTests() {
    // Drops only the hub's reference; the next `Provider` call builds a new one and resolves the
    // interval again.
    m_provider().reset();
}

}  // namespace Korvel::Bundles::Internal::Analytics
