#include "publisher/ads/QuillRemotePlan.h"

#include "publisher/services/SDKBundle.h"

bool QuillRemotePlan::IsActive() {
    return SDKBundle::IsEnableQuillRemote() &&
           (SDKBundle::IsEnableQuillInterstitial() || SDKBundle::IsEnableQuillRewarded());
}

QuillPlanBuildResult QuillRemotePlan::ResolveRuntimePlan(QuillAdFormat, const QuillPlanBuildResult& local) {
    return local;
}

void QuillRemotePlan::ClearIfInactive() {}

engine::Event<>& QuillRemotePlan::OnRuntimePlanChanged() {
    static engine::Event<> changed;
    return changed;
}
