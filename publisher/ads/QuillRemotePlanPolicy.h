#pragma once
// Whether a fetched remote tier plan replaces the adopted one, per format: a new plan is adopted at once the
// first time, then at most once every 24 hours (at once in developer mode); the same plan is never adopted
// again. A remote value without the platform or without a format drops what was adopted for it; an
// unreadable value or a failed fetch keeps everything.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillAdPlan.h"
#include "publisher/ads/QuillRemotePlanJson.h"
#include "publisher/ads/QuillRemotePlanStore.h"

enum class QuillRemoteFetchOutcome : int32_t { FetchFailed = 0, ValueMissing = 1, ValuePresent = 2 };
enum class QuillRemoteAdoptDecision : int32_t { Adopt = 0, KeepSameVersion = 1, KeepWithinWindow = 2 };
std::string EnumName(QuillRemoteFetchOutcome outcome);
std::string EnumName(QuillRemoteAdoptDecision decision);

class QuillRemotePlanPolicy {
public:
    static constexpr int64_t ADOPT_INTERVAL_MS = 86400000;
    // Adoption times outside 1970 .. 9999 are not real moments: they read as missing.
    static constexpr int64_t MAX_ADOPTED_AT_UTC_MS = 253402300799999;

    using Log = std::function<void(const std::string&)>;
    using LocalDefault = std::function<std::optional<std::string>(QuillAdFormat)>;

    static QuillRemoteAdoptDecision Decide(const std::optional<QuillRemotePlanRecord>& current,
                                           const QuillAdPlan& candidate, int64_t nowUtcMs, bool isDevMode);
    static void Apply(IQuillRemotePlanStore& store, QuillRemoteFetchOutcome outcome, const std::string& json,
                      bool isIOS, const LocalDefault& localDefault, int64_t nowUtcMs, bool isDevMode,
                      const Log& log);
    static void ClearAll(IQuillRemotePlanStore& store, const std::string& reason, const Log& log);
    static void ApplyFormat(IQuillRemotePlanStore& store, QuillAdFormat format,
                            const QuillRemoteFormatResult& part,
                            const std::optional<std::string>& localDefault, int64_t nowUtcMs, bool isDevMode,
                            const Log& log);
    // The stored record of a format, when it is readable and still builds the plan it was adopted as against
    // the local default unit; otherwise the stored text is deleted and none is returned.
    static std::optional<QuillRemotePlanRecord> LoadRecord(IQuillRemotePlanStore& store, QuillAdFormat format,
                                                           const std::optional<std::string>& localDefault,
                                                           const Log& log);
};
