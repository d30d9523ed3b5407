#pragma once
// The remote tier plan document ("kv_quill_plan"):
//   {"ad": {"android": [{"ad_style": "interstitial" | "reward", "tiers": [{"id": "...", "value": 12.5},
//   ...]},
//                       ...],
//           "ios": [...]}}
// Tiers come in plan order (dearest floor first, default unit last). `Parse` reads one platform's formats;
// faults are texts, never exceptions. `Build` writes the same layout (a tool for the people who edit the
// remote value; the running game does not use it).
#include <string>
#include <string_view>
#include <vector>

#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillAdUnitConfig.h"

enum class QuillRemoteFormatStatus : int32_t { Missing = 0, Invalid = 1, Present = 2 };
std::string EnumName(QuillRemoteFormatStatus status);

struct QuillRemoteFormatResult {
    QuillRemoteFormatStatus status = QuillRemoteFormatStatus::Missing;
    std::vector<QuillAdUnitConfig> units;
    std::string error;
};

struct QuillRemoteParseResult {
    bool isParsed = false;
    bool isPlatformPresent = false;
    std::string error;
    std::vector<std::string> warnings;
    QuillRemoteFormatResult interstitial;
    QuillRemoteFormatResult rewarded;

    QuillRemoteFormatResult& Of(QuillAdFormat format) {
        return format == QuillAdFormat::Rewarded ? rewarded : interstitial;
    }
    const QuillRemoteFormatResult& Of(QuillAdFormat format) const {
        return format == QuillAdFormat::Rewarded ? rewarded : interstitial;
    }
};

class QuillRemotePlanJson {
public:
    static constexpr const char* ROOT_KEY = "ad";
    static constexpr const char* ANDROID_KEY = "android";
    static constexpr const char* IOS_KEY = "ios";
    static constexpr const char* STYLE_INTERSTITIAL = "interstitial";
    static constexpr const char* STYLE_REWARD = "reward";

    static QuillRemoteParseResult Parse(std::string_view json, bool isIOS);
    // Indented JSON with an entry only for a non-empty list; ids trimmed; a whole value below 10^15 in size
    // is written as an integer.
    static std::string Build(const std::vector<QuillAdUnitConfig>& androidInterstitial,
                             const std::vector<QuillAdUnitConfig>& androidRewarded,
                             const std::vector<QuillAdUnitConfig>& iosInterstitial,
                             const std::vector<QuillAdUnitConfig>& iosRewarded);
};
