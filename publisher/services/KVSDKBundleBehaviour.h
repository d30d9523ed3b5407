#pragma once
// Starts the publisher's service layer from its own object at the scene root, independent of the game's boot
// object. It loads the settings, fixes the reported build version (with the local A/B suffix), creates the
// layer's routine host and play-time clock, then passes three gates in order: consent, tracking permission
// (passed at once on this platform) and age signals. When all are passed it starts analytics and then
// adverts, each at most once per run. A watchdog forces the start when the gates take longer than
// `waitCallBackTime`; it restarts from zero at the consent answer, so consent and the remaining gates each
// get that long. Log tag "KVSDKBundle" through `KVLog`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundleSettings.h"

namespace Korvel::Bundles::Internal {

class KVSDKBundleBehaviour : public engine::Behaviour {
public:
    static constexpr const char* TAG = "KVSDKBundle";

    std::shared_ptr<SDKBundleSettings> _Settings;
    KVLogLevel KVLogLevel_ = KVLogLevel::DEBUG;  // "KVLogLevel" in the scene data
    std::optional<bool> _isInitialized;
    bool isWaitCallBack = false;
    float curWaitCallBackTime = 0.0f;
    float waitCallBackTime = 60.0f;
    bool _attCompleted = false;
    bool _consentCompleted = false;
    bool _ageSignalsCompleted = false;
    bool _sdkInitStarted = false;
    bool _attRequestStarted = false;
    bool enableAgeSignals = true;
    float ageSignalsTimeout = 5.0f;
    float fps = 0.0f;
    std::string fpsText;
    float frameMS = 0.0f;
    float elapsedIntervalTime = 0.0f;
    int32_t intervalFrameCount = 0;
    float updateInterval = 0.5f;
    int32_t _lastLogSec = -1;

    static KVSDKBundleBehaviour* Instance();

    // The local A/B suffix of draw `index`: the trimmed entry, or index + 1 with at least two digits when the
    // entry is blank.
    static std::string ResolveSuffix(const std::vector<std::string>& manualBuilds, int32_t index);
    // The texts the developer overlay would draw this frame (empty when it is off).
    std::vector<std::string> OverlayLines() const;
    // Whether each service has been started in this run.
    bool AnalyticsStarted() const { return _analyticsStarted; }
    bool AdsStarted() const { return _adsStarted; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void ApplyFirstAppVersion();
    void ApplyLocalBuildSuffix();
    bool InitBaseComponents();
    void StartConsentGate();
    void OnConsentCallBack();
    void ContinueWithoutTracking(const std::string& reason);
    void StartAgeSignalsGate();
    void OnAgeSignalsCallBack();
    void TryStartServices();
    void StartServices();
    void OnTimeout();
    void MeasureFrameRate();

    engine::EventHandle consentHandle_;
    engine::EventHandle trackingHandle_;
    engine::EventHandle ageSignalsHandle_;
    bool _analyticsStarted = false;
    bool _adsStarted = false;
};

}  // namespace Korvel::Bundles::Internal
