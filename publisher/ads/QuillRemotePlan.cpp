/*
 * Connects the tier plan stored from remote configuration to the settings plan that the game would
 * otherwise use. A fetch ends in `OnFetched`, which lets `QuillRemotePlanPolicy` rewrite the one
 * shared store and then raises the change event. `ResolveRuntimePlan` reads that store on each
 * call, so a plan counts only once it has been saved there. The settings plan supplies the default
 * unit for both adopting and resolving, and it is the fallback whenever the stored record gives no
 * plan.
 */
#include "publisher/ads/QuillRemotePlan.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "publisher/ads/QuillPlanBuilder.h"
#include "publisher/ads/QuillRemotePlanPolicy.h"
#include "publisher/ads/QuillSetup.h"
#include "publisher/services/KVLog.h"
#include "publisher/services/RemoteConfigHub.h"
#include "publisher/services/SDKBundle.h"

using Korvel::Bundles::Internal::KVLog;

namespace {
// Built on first use and kept for the rest of the run, so every caller of `Store` works on the
// same object.
PrefsQuillRemotePlanStore& m_store() {
    static PrefsQuillRemotePlanStore store;
    return store;
}
}  // namespace

IQuillRemotePlanStore& QuillRemotePlan::Store() {
    return m_store();
}

bool QuillRemotePlan::IsActive() {
    if (!SDKBundle::IsEnableQuillRemote()) return false;
    if (!QuillSetup::IsEnabled(QuillAdFormat::Interstitial) &&
        !QuillSetup::IsEnabled(QuillAdFormat::Rewarded))
        return false;
    // Only the yes or no answer is used here; the memory size written to `memory` is dropped.
    int32_t memory = 0;
    return !QuillSetup::IsLowMemoryDevice(memory);
}

void QuillRemotePlan::Dev(const std::string& message) {
    if (KVLog::IsDevLogEnabled()) {
        KVLog::LogDev("[AdDev]", "竞价远程 " + message);
    } else {
        KVLog::Log(TAG, message);
    }
}

int64_t QuillRemotePlan::NowUtcMs() {
    return engine::Time::UtcNowMilliseconds();
}

// Builds the settings plan anew on each call, so the answer follows the current settings.
std::optional<std::string> QuillRemotePlan::LocalDefaultUnitId(QuillAdFormat format) {
    QuillPlanBuildResult local = QuillSetup::BuildPlanFromSettings(format);
    if (!local.validation) return std::nullopt;
    return local.validation->DefaultUnitId();
}

void QuillRemotePlan::StartFetch() {
    if (!IsActive()) return;
    Dev("开始拉取 Firebase 远程配置 kv_quill_plan（与 AB 共用一次拉取）");
    // The callback captures nothing and calls a static method, so it stays valid however late the
    // fetch ends.
    Korvel::Bundles::Internal::Analytics::RemoteConfigHub::Provider()->FetchAllConfigs(
        [](bool isSuccess) { OnFetched(isSuccess); });
}

// Failures are logged and stop here, so no `std::exception` reaches the provider's callback. If
// `Apply` throws, the change event is not raised.
void QuillRemotePlan::OnFetched(bool isSuccess) {
    try {
        auto provider = Korvel::Bundles::Internal::Analytics::RemoteConfigHub::Provider();
        // Stays `FetchFailed` unless the fetch succeeded and the provider could tell whether a
        // remote value exists. A successful fetch whose lookup fails therefore keeps the adopted
        // plans instead of clearing them.
        QuillRemoteFetchOutcome outcome = QuillRemoteFetchOutcome::FetchFailed;
        std::string json;
        bool hasRemote = false;
        if (isSuccess && provider->TryGetHasRemoteValue(REMOTE_CONFIG_KEY, hasRemote)) {
            outcome =
                hasRemote ? QuillRemoteFetchOutcome::ValuePresent : QuillRemoteFetchOutcome::ValueMissing;
            // A present value that reads as none becomes empty text, which goes through the parser
            // like any other value.
            if (hasRemote) json = provider->GetConfig(REMOTE_CONFIG_KEY).value_or("");
        }
        QuillRemotePlanPolicy::Apply(Store(), outcome, json, false, &QuillRemotePlan::LocalDefaultUnitId,
                                     NowUtcMs(), SDKBundle::IsEnableDevMode(), &QuillRemotePlan::Dev);
        // Raised after `Apply` has written the store, so a listener that calls
        // `ResolveRuntimePlan` sees the new records. A failed fetch changes nothing, so it raises
        // nothing.
        if (outcome != QuillRemoteFetchOutcome::FetchFailed) OnRuntimePlanChanged().Invoke();
    } catch (const std::exception& e) {
        KVLog::LogE(TAG, engine::Format("Apply remote plan failed: {0}", std::string(e.what())));
    }
}

QuillPlanBuildResult QuillRemotePlan::ResolveRuntimePlan(QuillAdFormat format,
                                                         const QuillPlanBuildResult& local) {
    // With the switch off, both formats are forgotten, not just the requested one. Turning it on
    // again starts without an adopted plan, so the next valid one is taken without waiting.
    if (!SDKBundle::IsEnableQuillRemote()) {
        Store().Delete(QuillAdFormat::Interstitial);
        Store().Delete(QuillAdFormat::Rewarded);
        return local;
    }
    std::optional<std::string> localDefault =
        local.validation ? local.validation->DefaultUnitId() : std::nullopt;
    std::optional<QuillRemotePlanRecord> record =
        QuillRemotePlanPolicy::LoadRecord(Store(), format, localDefault, &QuillRemotePlan::Dev);
    if (!record) return local;
    auto validation = std::make_shared<QuillPlanValidation>();
    // `LoadRecord` has already built this plan once to check its version, but kept neither plan
    // nor validation. This second build fills the validation that is returned with the plan.
    QuillAdPlanPtr plan =
        QuillPlanBuilder::BuildRemote(QuillPlanBuilder::ToList(record->tiers), localDefault, *validation);
    if (!plan) return local;
    return {plan, validation};
}

void QuillRemotePlan::ClearIfInactive() {
    if (IsActive()) return;
    // Read before the deletes, so the message appears only when something was really removed.
    bool had = Store().Load(QuillAdFormat::Interstitial).has_value() ||
               Store().Load(QuillAdFormat::Rewarded).has_value();
    Store().Delete(QuillAdFormat::Interstitial);
    Store().Delete(QuillAdFormat::Rewarded);
    if (had) Dev("远程开关关闭或本机不走竞价，清除已采纳的远程计划");
}

engine::Event<>& QuillRemotePlan::OnRuntimePlanChanged() {
    static engine::Event<> changed;
    return changed;
}
