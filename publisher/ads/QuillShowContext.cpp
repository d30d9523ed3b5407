/*
 * Turns a show request's purpose and identity into text, with one set of names in English and one
 * in Chinese.
 */
#include "publisher/ads/QuillShowContext.h"

std::string EnumName(QuillShowPurpose purpose) {
    switch (purpose) {
        case QuillShowPurpose::Interstitial:
            return "Interstitial";
        case QuillShowPurpose::InterAsReward:
            return "InterAsReward";
        case QuillShowPurpose::Rewarded:
            return "Rewarded";
    }
    // A value outside the named ones prints as its number, so 7 gives "7".
    return std::to_string(static_cast<int32_t>(purpose));
}

std::string Narrate(QuillShowPurpose purpose) {
    switch (purpose) {
        case QuillShowPurpose::Interstitial:
            return "普通插屏";
        case QuillShowPurpose::InterAsReward:
            return "插屏替代激励";
        case QuillShowPurpose::Rewarded:
            return "激励";
    }
    return EnumName(purpose);
}

// The scene generation is left out of the text, so two contexts differing only in it read alike.
std::string QuillShowContext::ToString() const {
    return "session=" + std::to_string(m_sessionId) + ",cycle=" + std::to_string(m_cycleId) +
           ",purpose=" + EnumName(m_purpose) + ",type=" + std::string(EnumName(m_rewardShowType));
}
