/*
 * Decides what a finished fetch does to the stored plan of each format, and checks stored plans
 * whenever they are read. `Apply` handles what concerns the whole value and passes each format to
 * `ApplyFormat`, which builds a candidate plan, loads the current record and asks `Decide` whether
 * to replace it. `LoadRecord` also serves the runtime plan, so adopting and using a record rest on
 * the same check. No state is held here: store, clock, developer mode and log are all passed in.
 */
#include "publisher/ads/QuillRemotePlanPolicy.h"

#include "engine/store/Json.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "publisher/ads/QuillFormatProfile.h"
#include "publisher/ads/QuillPlanBuilder.h"

std::string EnumName(QuillRemoteFetchOutcome outcome) {
    switch (outcome) {
        case QuillRemoteFetchOutcome::FetchFailed:
            return "FetchFailed";
        case QuillRemoteFetchOutcome::ValueMissing:
            return "ValueMissing";
        case QuillRemoteFetchOutcome::ValuePresent:
            return "ValuePresent";
    }
    return std::to_string(static_cast<int32_t>(outcome));
}

std::string EnumName(QuillRemoteAdoptDecision decision) {
    switch (decision) {
        case QuillRemoteAdoptDecision::Adopt:
            return "Adopt";
        case QuillRemoteAdoptDecision::KeepSameVersion:
            return "KeepSameVersion";
        case QuillRemoteAdoptDecision::KeepWithinWindow:
            return "KeepWithinWindow";
    }
    return std::to_string(static_cast<int32_t>(decision));
}

namespace {

// An empty `Log` is allowed and makes the policy silent.
void Say(const QuillRemotePlanPolicy::Log& log, const std::string& message) {
    if (log) log(message);
}

// The adoption time as stored; a number that is not a real moment (not an integer, negative, past the year
// 9999) is reported and read as missing.
int64_t ReadAdoptedAt(const engine::JsonValue& document, QuillAdFormat format,
                      const QuillRemotePlanPolicy::Log& log) {
    const engine::JsonValue* value = engine::Json::Find(document, "adoptedAtUtcMs");
    // Zero stands for a missing time. Against a present-day clock that is far more than 24 hours
    // ago, so a record without a time never holds back a new plan.
    if (value == nullptr || value->is_null()) return 0;
    std::optional<int64_t> ms = engine::Json::AsInt64(*value);
    // Only numbers are reported as out of range, for example -5 or 1.5. Without this check, a huge
    // time would corrupt the elapsed time computed in `Decide`.
    if (value->is_number() && (!ms || *ms < 0 || *ms > QuillRemotePlanPolicy::MAX_ADOPTED_AT_UTC_MS)) {
        Say(log, QuillFormatProfile::Of(format).DisplayName() + " 已采纳记录的 adoptedAtUtcMs 超出范围（" +
                     engine::Json::Dump(*value) + "），按缺失处理");
        return 0;
    }
    return ms.value_or(0);
}

}  // namespace

QuillRemoteAdoptDecision QuillRemotePlanPolicy::Decide(const std::optional<QuillRemotePlanRecord>& current,
                                                       const QuillAdPlan& candidate, int64_t nowUtcMs,
                                                       bool isDevMode) {
    if (!current) return QuillRemoteAdoptDecision::Adopt;
    // Tested before developer mode, so an unchanged plan is not saved again there and its adoption
    // time stays as it was.
    if (current->version == candidate.Version()) return QuillRemoteAdoptDecision::KeepSameVersion;
    if (isDevMode) return QuillRemoteAdoptDecision::Adopt;
    int64_t elapsed = nowUtcMs - current->adoptedAtUtcMs;
    // The window includes its start but not its end: 86,399,999 ms after adoption the old plan is
    // kept, at 86,400,000 ms the new one is adopted. A negative value means the clock now stands
    // before the adoption time; that adopts at once, since a record dated in the future could
    // otherwise block changes for as long as it lies ahead.
    if (elapsed >= 0 && elapsed < ADOPT_INTERVAL_MS) return QuillRemoteAdoptDecision::KeepWithinWindow;
    return QuillRemoteAdoptDecision::Adopt;
}

std::optional<QuillRemotePlanRecord> QuillRemotePlanPolicy::LoadRecord(
    IQuillRemotePlanStore& store, QuillAdFormat format, const std::optional<std::string>& localDefault,
    const Log& log) {
    std::optional<std::string> text = store.Load(format);
    // Empty text is read as no record but is not deleted here.
    if (!text || text->empty()) return std::nullopt;
    engine::JsonParseResult parsed = engine::Json::Parse(*text);
    QuillRemotePlanRecord record;
    if (!parsed.ok() || !engine::JsonUtility::FromValue(parsed.value, record)) {
        store.Delete(format);
        return std::nullopt;
    }
    // Replaces the time filled in by the generic reader with the range-checked one.
    record.adoptedAtUtcMs = ReadAdoptedAt(parsed.value, format, log);
    QuillPlanValidation validation;
    // Rebuilds the plan from the stored tiers instead of trusting the record. If the tiers no
    // longer build, or give another version than the one saved, the record is dropped and the
    // settings plan applies again.
    QuillAdPlanPtr plan =
        QuillPlanBuilder::BuildRemote(QuillPlanBuilder::ToList(record.tiers), localDefault, validation);
    if (!plan || plan->Version() != record.version) {
        store.Delete(format);
        return std::nullopt;
    }
    return record;
}

// The reason is logged even when nothing was stored.
void QuillRemotePlanPolicy::ClearAll(IQuillRemotePlanStore& store, const std::string& reason,
                                     const Log& log) {
    store.Delete(QuillAdFormat::Interstitial);
    store.Delete(QuillAdFormat::Rewarded);
    Say(log, reason);
}

void QuillRemotePlanPolicy::ApplyFormat(IQuillRemotePlanStore& store, QuillAdFormat format,
                                        const QuillRemoteFormatResult& part,
                                        const std::optional<std::string>& localDefault, int64_t nowUtcMs,
                                        bool isDevMode, const Log& log) {
    const std::string& name = QuillFormatProfile::Of(format).DisplayName();
    switch (part.status) {
        case QuillRemoteFormatStatus::Missing:
            // Looks at the raw text, not at `LoadRecord`, so an unreadable record is removed as
            // well.
            if (store.Load(format)) {
                store.Delete(format);
                Say(log, name + " 远程没有该类型，清除已采纳，回到本地档位");
            }
            return;
        // A faulty format keeps what was adopted earlier; only a format absent from the value
        // loses its plan.
        case QuillRemoteFormatStatus::Invalid:
            Say(log, name + " 远程档位不合法（" + part.error + "），不采纳");
            return;
        case QuillRemoteFormatStatus::Present:
            break;
    }
    QuillPlanValidation validation;
    // Built before the stored record is looked at, so an unusable candidate returns without
    // touching the store.
    QuillAdPlanPtr candidate =
        QuillPlanBuilder::BuildRemote(QuillPlanBuilder::ToList(part.units), localDefault, validation);
    if (!candidate) {
        Say(log, name + " 远程档位不合法（" + validation.Describe() + "），不采纳");
        return;
    }
    // May itself delete a stale record. `current` is then empty, and the candidate is adopted as
    // if for the first time.
    std::optional<QuillRemotePlanRecord> current = LoadRecord(store, format, localDefault, log);
    switch (Decide(current, *candidate, nowUtcMs, isDevMode)) {
        case QuillRemoteAdoptDecision::KeepWithinWindow: {
            // `current` has a value here, because `Decide` answers `Adopt` when there is none. An
            // elapsed 5,400,000 ms is shown as 1.5 hours.
            double hours = static_cast<double>(nowUtcMs - current->adoptedAtUtcMs) / 3600000.0;
            Say(log, name + " 远程档位有变化（" + candidate->Version() + "），距上次采纳 " +
                         engine::ToString(hours, "0.#") + " 小时，未满 24 小时，继续用 " + current->version);
            return;
        }
        case QuillRemoteAdoptDecision::KeepSameVersion:
            Say(log, name + " 远程档位未变化（" + candidate->Version() + "）");
            return;
        case QuillRemoteAdoptDecision::Adopt:
            break;
    }
    QuillRemotePlanRecord record;
    // The tiers are saved as received, not as the built plan holds them. `LoadRecord` puts them
    // through the same build, which is what lets it compare versions.
    record.tiers = part.units;
    record.adoptedAtUtcMs = nowUtcMs;
    record.version = candidate->Version();
    store.Save(format, engine::JsonUtility::ToJson(record));
    std::string previous = current ? "（替换 " + current->version + "）" : std::string("（首次）");
    Say(log, engine::Format("{0} 采纳远程档位 版本={1} 档数={2}{3}，立即生效（无展示事务时下一帧切换）", name,
                            record.version, static_cast<int32_t>(record.tiers.size()), previous));
}

void QuillRemotePlanPolicy::Apply(IQuillRemotePlanStore& store, QuillRemoteFetchOutcome outcome,
                                  const std::string& json, bool isIOS, const LocalDefault& localDefault,
                                  int64_t nowUtcMs, bool isDevMode, const Log& log) {
    // The outcomes differ in what they prove: a failed fetch says nothing about the remote value,
    // so records stay, while a confirmed absence clears both formats.
    switch (outcome) {
        case QuillRemoteFetchOutcome::FetchFailed:
            Say(log, "拉取失败或 Firebase 未就绪，沿用已采纳的远程计划（没有则用本地档位）");
            return;
        case QuillRemoteFetchOutcome::ValueMissing:
            ClearAll(store, "远程没有 kv_quill_plan，回到本地档位", log);
            return;
        case QuillRemoteFetchOutcome::ValuePresent:
            break;
    }
    QuillRemoteParseResult parsed = QuillRemotePlanJson::Parse(json, isIOS);
    // Reported before the checks below, so warnings are logged whatever becomes of the formats.
    for (const auto& warning : parsed.warnings)
        Say(log, "警告：" + warning);
    if (!parsed.isParsed) {
        Say(log, "kv_quill_plan 无法解析（" + parsed.error + "），不采纳，沿用已采纳的远程计划");
        return;
    }
    if (!parsed.isPlatformPresent) {
        ClearAll(store, std::string("远程没有 ") + (isIOS ? "ios" : "android") + " 平台，回到本地档位", log);
        return;
    }
    // Each format is decided alone: one may be adopted while the other is kept or dropped. Without
    // a `localDefault` function, plans are built with no local default unit.
    for (QuillAdFormat format : {QuillAdFormat::Interstitial, QuillAdFormat::Rewarded}) {
        std::optional<std::string> local = localDefault ? localDefault(format) : std::nullopt;
        ApplyFormat(store, format, parsed.Of(format), local, nowUtcMs, isDevMode, log);
    }
}
