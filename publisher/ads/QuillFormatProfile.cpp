/*
 * Builds the two profiles as function-local statics, each on first use and with thread-safe
 * initialization since C++11. Callers get const references to these single instances, which live
 * until static destruction, and Of picks between them by format.
 */
#include "publisher/ads/QuillFormatProfile.h"

const QuillFormatProfile& QuillFormatProfile::Interstitial() {
    static const QuillFormatProfile profile(QuillAdFormat::Interstitial, "竞价插屏", "[QuillInter]",
                                            "KV_QUILL_INTER_FILL_HISTORY", 3, 0);
    return profile;
}

const QuillFormatProfile& QuillFormatProfile::Rewarded() {
    static const QuillFormatProfile profile(QuillAdFormat::Rewarded, "竞价激励", "[QuillRV]",
                                            "KV_QUILL_RV_FILL_HISTORY", 5, REWARDED_ID_BASE);
    return profile;
}

const QuillFormatProfile& QuillFormatProfile::Of(QuillAdFormat format) {
    return format == QuillAdFormat::Rewarded ? Rewarded() : Interstitial();
}
