#pragma once
// The gates and small factories of the tiered advert path: whether a format runs tiered (its switches, and
// not on a device with 3,072 MB of memory or less), the plan the settings give, the unit the single-unit road
// falls back to, the platform adapter, and the coordinator put together from all of them.
#include <cstdint>
#include <memory>
#include <string>

#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/IQuillEnvironment.h"
#include "publisher/ads/IQuillFullscreenHost.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillFullscreenCoordinator.h"
#include "publisher/ads/QuillPlanBuildResult.h"

class QuillSetup {
public:
    static constexpr int32_t LOW_MEMORY_THRESHOLD_MB = 3072;

    static bool IsEnabled(QuillAdFormat format);
    // The device's memory in MB; true when it is known (above 0) and at most the threshold.
    static bool IsLowMemoryDevice(int32_t& deviceMemoryMB);
    static bool IsLowMemory(int32_t deviceMemoryMB);
    static QuillPlanBuildResult BuildPlanFromSettings(QuillAdFormat format);
    // The plan a coordinator runs: an adopted remote plan when one applies, else the settings plan.
    static QuillPlanBuildResult BuildRuntimePlan(QuillAdFormat format);
    // The settings' single unit of the format; when that is empty, the default (last) unit of the settings
    // plan; otherwise the empty value.
    static std::string ResolveLegacyUnitId(QuillAdFormat format);
    static std::unique_ptr<IMaxFullscreenAdapter> CreatePlatformAdapter(QuillAdFormat format);
    // The format's coordinator over a new platform adapter, its log, its fill history and the runtime plan,
    // with the adapter initialised on the coordinator's event queue. None when the adapter cannot start;
    // `error` then says why and `adapter` holds the adapter that failed (null when there was none). Logs
    // nothing: the caller decides how to fall back. Loading starts only with `OnMaxInitialized`.
    static std::unique_ptr<QuillFullscreenCoordinator> CreateCoordinator(
        QuillAdFormat format, IQuillFullscreenHost* host, IQuillEnvironment* environment,
        std::shared_ptr<IMaxFullscreenAdapter>& adapter, std::string& error);
};
