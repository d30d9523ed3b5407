#pragma once
// The remote tier plan of the advert coordinators: the remote-configuration key "kv_quill_plan" may replace
// the settings' tier plan of each full-screen format without a new build.
//
// Remote plans apply only while `IsActive`: the remote switch is on, at least one format runs tiered, and the
// device's memory is not between 1 and 3,072 MB (0, not reported, passes). `StartFetch` (called once by the
// analytics start) asks the shared remote-configuration provider for its one fetch of the run; `OnFetched`
// hands the outcome to `QuillRemotePlanPolicy`, which adopts, keeps or drops the stored plan of each format,
// and then raises `OnRuntimePlanChanged` (also when nothing was adopted), on which the ad handler asks each
// coordinator to reload its plan. `ResolveRuntimePlan` is every coordinator's plan: the adopted remote plan
// when one is stored and still valid, else the settings plan.
//
// Its lines go through the developer log ("竞价远程 " + message under "[AdDev]") when that is on, otherwise
// through the service log under "QuillRemote". Main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "publisher/ads/QuillAdFormat.h"
#include "publisher/ads/QuillPlanBuildResult.h"
#include "publisher/ads/QuillRemotePlanStore.h"

class QuillRemotePlan {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "kv_quill_plan";
    static constexpr const char* TAG = "QuillRemote";

    static bool IsActive();
    static void StartFetch();
    static void OnFetched(bool isSuccess);
    static QuillPlanBuildResult ResolveRuntimePlan(QuillAdFormat format, const QuillPlanBuildResult& local);
    // Forgets adopted remote plans when remote plans no longer apply.
    static void ClearIfInactive();
    static engine::Event<>& OnRuntimePlanChanged();

    // The default unit of the settings plan of a format (none without validation).
    static std::optional<std::string> LocalDefaultUnitId(QuillAdFormat format);
    static int64_t NowUtcMs();
    static void Dev(const std::string& message);
    static IQuillRemotePlanStore& Store();
};
