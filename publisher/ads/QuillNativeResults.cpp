// Parsers of the native bridge's answers.
#include "publisher/ads/QuillLoadSubmitResult.h"
#include "publisher/ads/QuillReconcileResult.h"
#include "publisher/ads/QuillRetireResult.h"
#include "publisher/ads/QuillShowCommandResult.h"

// The three EnumName overloads share a pattern: the switch names each enumerator without a default
// branch, and a value cast from an unlisted number falls through and prints as that number.
std::string EnumName(QuillShowCommandKind kind) {
    switch (kind) {
        case QuillShowCommandKind::RejectedBeforeDispatch:
            return "RejectedBeforeDispatch";
        case QuillShowCommandKind::NativeDispatched:
            return "NativeDispatched";
        case QuillShowCommandKind::Indeterminate:
            return "Indeterminate";
    }
    return std::to_string(static_cast<int32_t>(kind));
}

std::string EnumName(QuillRetireKind kind) {
    switch (kind) {
        case QuillRetireKind::RetirementAcknowledged:
            return "RetirementAcknowledged";
        case QuillRetireKind::RecoveryRequired:
            return "RecoveryRequired";
    }
    return std::to_string(static_cast<int32_t>(kind));
}

std::string EnumName(QuillReconcileKind kind) {
    switch (kind) {
        case QuillReconcileKind::Displayed:
            return "Displayed";
        case QuillReconcileKind::HiddenAfterDisplay:
            return "HiddenAfterDisplay";
        case QuillReconcileKind::NotPresented:
            return "NotPresented";
        case QuillReconcileKind::NotPresentedAndCancelled:
            return "NotPresentedAndCancelled";
        case QuillReconcileKind::HiddenMissing:
            return "HiddenMissing";
        case QuillReconcileKind::AbandonedUnconfirmed:
            return "AbandonedUnconfirmed";
        case QuillReconcileKind::Unknown:
            return "Unknown";
    }
    return std::to_string(static_cast<int32_t>(kind));
}

// Only the exact text "DISPATCHED" counts as dispatched, while a rejection needs just its prefix,
// so "REJECTED:unsupported" is passed on whole with its detail. Everything else, such as
// "DISPATCHED:1" or a missing answer, is Indeterminate: an unclear reply must not be taken for a
// refusal, because the show may have started.
QuillShowCommandResult QuillShowCommandResult::Parse(const std::optional<std::string>& raw) {
    if (raw && *raw == "DISPATCHED") return Dispatched();
    if (raw && !raw->empty() && raw->starts_with("REJECTED")) return Rejected(*raw);
    return Indeterminate(raw ? *raw : std::string("null"));
}

// Acknowledgement must be explicit: "ACK:unsupported" passes by its prefix, and any other answer,
// including none, asks for recovery. The word "null" stands for a missing answer.
QuillRetireResult QuillRetireResult::Parse(const std::optional<std::string>& raw) {
    if (raw && !raw->empty() && raw->starts_with("ACK")) return Acknowledged(*raw);
    return RecoveryRequired(raw ? *raw : std::string("null"));
}

QuillReconcileResult QuillReconcileResult::Unknown(std::string evidence) {
    QuillReconcileResult r;
    r.kind = QuillReconcileKind::Unknown;
    r.evidence = std::move(evidence);
    return r;
}

// Maps the bridge's state word to a kind and decodes the events attached to it. The kind depends
// on the state alone, so a caller cannot infer from it that the matching nested event is present.
QuillReconcileResult QuillReconcileResult::FromJson(std::string_view json) {
    engine::JsonParseResult parsed = engine::Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) return Unknown("invalid reconcile payload");
    const engine::JsonValue& o = parsed.value;
    QuillReconcileResult r;
    // Evidence and reason are read before the state is judged, so an unrecognised state still
    // keeps them beside the Unknown kind.
    r.evidence = engine::Json::GetString(o, "evidence", "");
    r.reason = engine::Json::GetString(o, "reason", "");
    std::string state = engine::Json::GetString(o, "state", "");
    if (state == "DISPLAYED")
        r.kind = QuillReconcileKind::Displayed;
    else if (state == "HIDDEN_AFTER_DISPLAY")
        r.kind = QuillReconcileKind::HiddenAfterDisplay;
    else if (state == "NOT_PRESENTED")
        r.kind = QuillReconcileKind::NotPresented;
    else if (state == "NOT_PRESENTED_CANCELLED")
        r.kind = QuillReconcileKind::NotPresentedAndCancelled;
    else if (state == "HIDDEN_MISSING")
        r.kind = QuillReconcileKind::HiddenMissing;
    else if (state == "ABANDONED_UNCONFIRMED")
        r.kind = QuillReconcileKind::AbandonedUnconfirmed;
    else
        r.kind = QuillReconcileKind::Unknown;
    // A key that is absent or holds something other than an object gives a null event, so each of
    // the four pointers needs a test before use.
    auto nested = [&](const char* key) -> QuillNativeEventPtr {
        const engine::JsonValue* v = engine::Json::Find(o, key);
        return v && v->is_object() ? QuillNativeEvent::FromDictionary(*v) : nullptr;
    };
    r.displayedEvent = nested("displayed");
    r.hiddenEvent = nested("hidden");
    r.failedEvent = nested("failed");
    r.rewardedEvent = nested("rewarded");
    return r;
}
