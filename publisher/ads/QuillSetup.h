#pragma once
// The gates and small factories of the tiered advert path: whether a format runs tiered (its switches, and
// not on a device with 3,072 MB of memory or less), the plan the settings give, the unit the single-unit road
// falls back to, and the platform adapter. The coordinator itself is assembled here once it exists.
#include <cstdint>
#include <memory>
#include <string>

#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillPlanBuildResult.h"

class QuillSetup {
public:
    static constexpr int32_t LOW_MEMORY_THRESHOLD_MB = 3072;

    static bool IsEnabled(QuillAdFormat format);
    // The device's memory in MB; true when it is known (above 0) and at most the threshold.
    static bool IsLowMemoryDevice(int32_t& deviceMemoryMB);
    static bool IsLowMemory(int32_t deviceMemoryMB);
    static QuillPlanBuildResult BuildPlanFromSettings(QuillAdFormat format);
    // The settings' single unit of the format; when that is empty, the default (last) unit of the settings
    // plan; otherwise the empty value.
    static std::string ResolveLegacyUnitId(QuillAdFormat format);
    static std::unique_ptr<IMaxFullscreenAdapter> CreatePlatformAdapter(QuillAdFormat format);
};
