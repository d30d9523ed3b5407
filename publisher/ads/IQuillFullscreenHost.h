#pragma once
// What a tiered coordinator reports to the game side and asks of it: load and show outcomes of its format,
// and the few questions that involve the other format (hand-overs, readiness, whether the other format's
// advert is on screen). The ad handler gives each coordinator one host. Called on the main thread, from the
// coordinator's per-frame tick.
#include <cstdint>
#include <string>

#include "engine/sdk/MaxAdInfo.h"
#include "publisher/ads/QuillShowContext.h"
#include "publisher/ads/RewardShowType.h"

class IQuillFullscreenHost {
public:
    virtual ~IQuillFullscreenHost() = default;
    virtual void OnQuillLoadIssued() = 0;
    virtual void OnQuillLoadSucceeded() = 0;
    virtual void OnQuillLoadFailed(int32_t errorCode, const std::string& errorMessage) = 0;
    virtual void OnQuillDisplayed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                                  bool grantReward, bool isBusinessCallbackAllowed) = 0;
    virtual void OnQuillClicked(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo) = 0;
    // `showSubmittedAt`: local milliseconds of the moment the show attempt was dispatched.
    virtual void OnQuillClosed(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                               int64_t showSubmittedAt, bool reportPlayDuration,
                               bool isBusinessCallbackAllowed) = 0;
    virtual void OnQuillRewarded(const QuillShowContext& context, engine::MaxAdInfoPtr adInfo,
                                 bool isBusinessCallbackAllowed) = 0;
    virtual void OnQuillShowFailed(const QuillShowContext& context) = 0;
    virtual bool TryQuillRewardedHandover(const QuillShowContext& context) = 0;
    virtual bool IsRewardedReady() = 0;
    virtual bool TryQuillInterstitialHandover(const QuillShowContext& context, RewardShowType type) = 0;
    virtual bool IsInterstitialMoreValuable(double rewardedRevenue) = 0;
    virtual bool IsOtherFullscreenActive() = 0;
};
