#pragma once
// The two full-screen advert formats the tiered path serves. Their numbers are also the format argument of
// the native bridge (0 interstitial, 1 rewarded).
#include <cstdint>
#include <string_view>

enum class QuillAdFormat : int32_t { Interstitial = 0, Rewarded = 1 };

inline std::string_view EnumName(QuillAdFormat format) {
    switch (format) {
        case QuillAdFormat::Interstitial:
            return "Interstitial";
        case QuillAdFormat::Rewarded:
            return "Rewarded";
    }
    return "";
}
