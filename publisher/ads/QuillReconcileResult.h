#pragma once
// The native side's account of a show attempt the coordinator could not confirm, with the events it holds
// as evidence.
#include <cstdint>
#include <string>
#include <string_view>

#include "publisher/ads/QuillNativeEvent.h"

enum class QuillReconcileKind : int32_t {
    Displayed = 0,
    HiddenAfterDisplay = 1,
    NotPresented = 2,
    NotPresentedAndCancelled = 3,
    HiddenMissing = 4,
    AbandonedUnconfirmed = 5,
    Unknown = 6,
};
std::string EnumName(QuillReconcileKind kind);

class QuillReconcileResult {
public:
    QuillReconcileKind kind = QuillReconcileKind::Unknown;
    QuillNativeEventPtr displayedEvent;
    QuillNativeEventPtr hiddenEvent;
    QuillNativeEventPtr failedEvent;
    QuillNativeEventPtr rewardedEvent;
    std::string evidence;
    std::string reason;

    static QuillReconcileResult Unknown(std::string evidence);
    // A JSON object with "state", "evidence", "reason" and the nested events; anything else is Unknown with
    // the evidence "invalid reconcile payload".
    static QuillReconcileResult FromJson(std::string_view json);
};
