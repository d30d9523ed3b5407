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
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundleSettings.h"

namespace Korvel::Bundles::Internal {

class KVSDKBundleBehaviour : public engine::Behaviour {
public:
    static constexpr const char* TAG = "KVSDKBundle";
    static constexpr const char* kOverlayObjectName = "KVSDKBundleOverlay";
    // Drawn above every game canvas, windows and masks included.
    static constexpr int32_t kOverlaySortingOrder = 32767;

    // How the developer overlay's lines look.
    struct OverlayTextStyle {
        int32_t fontSize = 40;
        engine::FontStyle fontStyle = engine::FontStyle::Bold;
        engine::Color textColor{0.0f, 1.0f, 0.0f, 1.0f};
    };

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
    OverlayTextStyle gUIStyle;
    engine::Vector2 position{16.0f, 16.0f};
    float elapsedIntervalTime = 0.0f;
    int32_t intervalFrameCount = 0;
    float updateInterval = 0.5f;
    int32_t _lastLogSec = -1;

    static KVSDKBundleBehaviour* Instance();

    // The local A/B suffix of draw `index`: the trimmed entry, or index + 1 with at least two digits when the
    // entry is blank.
    static std::string ResolveSuffix(const std::vector<std::string>& manualBuilds, int32_t index);
    // The texts the developer overlay draws this frame (empty when it is off): the frame rate, "Dev Test"
    // and, in developer mode once the age check has answered, the age range.
    std::vector<std::string> OverlayLines() const;
    // The overlay's texts on their own top canvas (null until the overlay first shows).
    engine::GameObject* OverlayObject() const { return overlay_.Get(); }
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
    void RefreshOverlay();

    engine::EventHandle consentHandle_;
    engine::EventHandle trackingHandle_;
    engine::EventHandle ageSignalsHandle_;
    engine::Ref<engine::GameObject> overlay_;
    std::vector<engine::Ref<engine::Text>> overlayTexts_;
    bool _analyticsStarted = false;
    bool _adsStarted = false;
};

}  // namespace Korvel::Bundles::Internal
