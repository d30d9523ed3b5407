/*
 * Builds the tiered advert path for one format and answers the gates in front of it. The settings
 * give a unit list and a single fallback unit; these become a plan, which the remote plan step may
 * replace at run time. Creating a coordinator joins the adapter, log, fill history and a plan
 * provider, then starts the adapter with the coordinator as its event sink. The methods share no
 * state of their own, so calls depend only on the settings, the device and their arguments.
 */
#include "publisher/ads/QuillSetup.h"

#include "engine/core/Application.h"
#include "publisher/ads/PrefsFillHistoryPersistence.h"
#include "publisher/ads/QuillAndroidAdapter.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillKVLogger.h"
#include "publisher/ads/QuillPlanBuilder.h"
#include "publisher/ads/QuillRemotePlan.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/SDKBundle.h"

// Reads only the format's own switch. The memory gate is a separate call, so a caller that needs
// both must ask both.
bool QuillSetup::IsEnabled(QuillAdFormat format) {
    return format == QuillAdFormat::Rewarded ? SDKBundle::IsEnableQuillRewarded()
                                             : SDKBundle::IsEnableQuillInterstitial();
}

// 3072 is low, 3073 is not, and 0 or a negative reading counts as unknown and therefore not low.
bool QuillSetup::IsLowMemory(int32_t deviceMemoryMB) {
    return deviceMemoryMB > 0 && deviceMemoryMB <= LOW_MEMORY_THRESHOLD_MB;
}

bool QuillSetup::IsLowMemoryDevice(int32_t& deviceMemoryMB) {
    deviceMemoryMB = engine::Application::systemMemorySize();
    return IsLowMemory(deviceMemoryMB);
}

QuillPlanBuildResult QuillSetup::BuildPlanFromSettings(QuillAdFormat format) {
    bool rewarded = format == QuillAdFormat::Rewarded;
    auto units = rewarded ? SDKBundle::GetQuillRewardedUnits() : SDKBundle::GetQuillInterstitialUnits();
    std::string legacy = rewarded ? SDKBundle::GetRewardUnitID() : SDKBundle::GetInterUnitID();
    auto validation = std::make_shared<QuillPlanValidation>();
    // Missing units become an empty list, so the builder still runs with the single unit alone. It
    // fills the validation by reference, and the plan and its findings travel back together.
    QuillAdPlanPtr plan =
        QuillPlanBuilder::Build(units.value_or(std::vector<QuillAdUnitConfig>{}), legacy, *validation);
    return {plan, validation};
}

std::string QuillSetup::ResolveLegacyUnitId(QuillAdFormat format) {
    std::string legacy =
        format == QuillAdFormat::Rewarded ? SDKBundle::GetRewardUnitID() : SDKBundle::GetInterUnitID();
    // A filled single unit wins before any plan is built.
    if (!legacy.empty()) return legacy;
    QuillPlanBuildResult settings = BuildPlanFromSettings(format);
    if (settings.plan) return settings.plan->Default().UnitId();
    return legacy;
}

std::unique_ptr<IMaxFullscreenAdapter> QuillSetup::CreatePlatformAdapter(QuillAdFormat format) {
    return std::make_unique<QuillAndroidAdapter>(format);
}

QuillPlanBuildResult QuillSetup::BuildRuntimePlan(QuillAdFormat format) {
    return QuillRemotePlan::ResolveRuntimePlan(format, BuildPlanFromSettings(format));
}

std::unique_ptr<QuillFullscreenCoordinator> QuillSetup::CreateCoordinator(
    QuillAdFormat format, IQuillFullscreenHost* host, IQuillEnvironment* environment,
    std::shared_ptr<IMaxFullscreenAdapter>& adapter, std::string& error) {
    error.clear();
    // The caller's pointer is set before anything can fail, so it still holds the adapter after a
    // failed start.
    adapter = CreatePlatformAdapter(format);
    if (!adapter) {
        error = "no platform adapter in this runtime";
        return nullptr;
    }
    const QuillFormatProfile& profile = QuillFormatProfile::Of(format);
    auto logger = std::make_shared<QuillKVLogger>(profile.LogTag());
    auto history = std::make_shared<FillHistoryStore>(
        std::make_shared<PrefsFillHistoryPersistence>(profile.HistoryPrefsKey()),
        profile.HistoryMaxRecords());
    // The provider captures the format by value and resolves the plan each time it is called, not
    // once here.
    auto planProvider = [format] { return BuildRuntimePlan(format); };
    auto coordinator = std::make_unique<QuillFullscreenCoordinator>(profile, adapter, host, environment,
                                                                    logger, history, planProvider);
    // The sink keeps a plain pointer, valid only while the coordinator lives. Returning the
    // unique_ptr moves ownership but not the object, so the address stays right.
    QuillFullscreenCoordinator* sinkTarget = coordinator.get();
    std::optional<std::string> initError;
    if (!adapter->Initialize(
            [sinkTarget](QuillNativeEventPtr e) { sinkTarget->EnqueueNativeEvent(std::move(e)); },
            initError)) {
        error = initError.value_or("adapter initialisation failed");
        return nullptr;
    }
    adapter->SetVerboseLogging(Korvel::Bundles::Internal::KVLog::IsDevLogEnabled());
    return coordinator;
}
