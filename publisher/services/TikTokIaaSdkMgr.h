#pragma once
// The video platform's advert-revenue SDK, reached through the platform's native classes: started by the ad
// handler when the settings switch it on and its app secret, app id and platform app id are all given, then
// told every paid interstitial, rewarded and banner impression. The secret goes to the SDK only: never
// logged, shown or stored. The start's answer and the revenue reports arrive on foreign threads, so the two
// flags are atomic. Log tag "[TikTokIaaSdk]".
#include <atomic>
#include <string>

#include "engine/native/NativeObject.h"
#include "engine/sdk/MaxAdInfo.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal {

class TikTokIaaSdkMgr : public Singleton<TikTokIaaSdkMgr> {
public:
    static constexpr const char* TAG = "[TikTokIaaSdk]";

    // Main thread.
    void Init();
    // Any thread.
    void TrackMaxAdRevenue(const std::string& adUnitId, const engine::MaxAdInfoPtr& info);
    bool IsInitialized() const { return isInitialized.load(); }
    bool InitRequested() const { return initRequested.load(); }

private:
    std::atomic<bool> isInitialized{false};
    std::atomic<bool> initRequested{false};
    engine::NativeObjectPtr TikTokInitCallback;
};

}  // namespace Korvel::Bundles::Internal
