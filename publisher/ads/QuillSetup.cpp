#include "publisher/ads/QuillSetup.h"

#include "engine/core/Application.h"
#include "publisher/ads/QuillAndroidAdapter.h"
#include "publisher/ads/QuillPlanBuilder.h"
#include "publisher/services/SDKBundle.h"

bool QuillSetup::IsEnabled(QuillAdFormat format) {
    return format == QuillAdFormat::Rewarded ? SDKBundle::IsEnableQuillRewarded()
                                             : SDKBundle::IsEnableQuillInterstitial();
}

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
    QuillAdPlanPtr plan =
        QuillPlanBuilder::Build(units.value_or(std::vector<QuillAdUnitConfig>{}), legacy, *validation);
    return {plan, validation};
}

std::string QuillSetup::ResolveLegacyUnitId(QuillAdFormat format) {
    std::string legacy =
        format == QuillAdFormat::Rewarded ? SDKBundle::GetRewardUnitID() : SDKBundle::GetInterUnitID();
    if (!legacy.empty()) return legacy;
    QuillPlanBuildResult settings = BuildPlanFromSettings(format);
    if (settings.plan) return settings.plan->Default().UnitId();
    return legacy;
}

std::unique_ptr<IMaxFullscreenAdapter> QuillSetup::CreatePlatformAdapter(QuillAdFormat format) {
    return std::make_unique<QuillAndroidAdapter>(format);
}
