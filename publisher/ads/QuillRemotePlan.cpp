#include "publisher/ads/QuillRemotePlan.h"

#include "publisher/services/SDKBundle.h"

bool QuillRemotePlan::IsActive() {
    return SDKBundle::IsEnableQuillRemote() &&
           (SDKBundle::IsEnableQuillInterstitial() || SDKBundle::IsEnableQuillRewarded());
}
