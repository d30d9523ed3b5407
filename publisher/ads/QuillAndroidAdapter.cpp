/*
 * Carries a coordinator's load, show, retire and reconcile requests to the native bridge as static
 * calls and brings native events back through a callback object. Initialize must succeed first: it
 * checks the bridge version, attaches the sink, registers the callback and then claims the
 * format's owner slot. Events pass from the callback to a shared proxy and on to the sink, and
 * detaching the proxy cuts that path even if the native side keeps the callback. Requests do not
 * check ownership themselves.
 */
#include "publisher/ads/QuillAndroidAdapter.h"

#include "engine/native/NativeRegistry.h"

namespace {

// One slot per format, indexed by Slot(). There is no lock, so Initialize, Shutdown and
// destruction belong on the main thread, as Owner() does.
QuillAndroidAdapter* s_owners[2] = {nullptr, nullptr};

size_t Slot(QuillAdFormat format) {
    return format == QuillAdFormat::Rewarded ? 1 : 0;
}

std::optional<std::string> TextAnswer(const engine::NativeResult& r) {
    return r.value.AsString();
}

}  // namespace

void QuillAndroidAdapter::EventProxy::Set(QuillNativeEventSink sink) {
    std::lock_guard<std::mutex> lock(mutex);
    m_sink = std::move(sink);
}

bool QuillAndroidAdapter::EventProxy::Deliver(QuillNativeEventPtr event) {
    // The lock is held while the sink runs and is not recursive: a sink that detached or shut down
    // this adapter from inside the call would deadlock, which is why it may do no more than queue.
    std::lock_guard<std::mutex> lock(mutex);
    if (!m_sink) return false;
    m_sink(std::move(event));
    return true;
}

QuillAndroidAdapter::~QuillAndroidAdapter() {
    DetachProxy();
    // Compared with this, so destroying an adapter that failed to initialize leaves another
    // adapter's claim alone.
    if (s_owners[Slot(m_format)] == this) s_owners[Slot(m_format)] = nullptr;
}

QuillAndroidAdapter* QuillAndroidAdapter::Owner(QuillAdFormat format) {
    return s_owners[Slot(format)];
}

bool QuillAndroidAdapter::OwnsCallback() const {
    return s_owners[Slot(m_format)] == this;
}

void QuillAndroidAdapter::DetachProxy() {
    // There is no proxy until Initialize gets past the version check. Repeating the detach is
    // harmless.
    if (m_proxy) m_proxy->Set(nullptr);
}

bool QuillAndroidAdapter::Initialize(QuillNativeEventSink sink, std::optional<std::string>& error) {
    m_nativeVersion = 0;
    error.reset();
    // This also refuses a second Initialize on the owner itself; Shutdown has to come first.
    if (s_owners[Slot(m_format)] != nullptr) {
        error = "native event callback is already owned by another adapter";
        return false;
    }
    engine::NativeResult version = engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "getVersion");
    if (!version.ok) {
        error = version.error.ToString();
        return false;
    }
    // An answer that is not a number becomes 0 and fails the comparison below. On a mismatch
    // NativeVersion() still tells which version was found.
    m_nativeVersion = version.value.AsInt().value_or(0);
    if (m_nativeVersion != EXPECTED_NATIVE_VERSION) {
        error = "native version " + std::to_string(m_nativeVersion) +
                " != " + std::to_string(EXPECTED_NATIVE_VERSION);
        return false;
    }

    auto proxy = std::make_shared<EventProxy>();
    // Attached before the native initialize call, so an event raised during that call already
    // reaches the sink.
    proxy->Set(std::move(sink));
    // The native side may hold the callback longer than the adapter lives. With a weak pointer the
    // callback does not keep the proxy alive, and late events find nothing to deliver to.
    std::weak_ptr<EventProxy> weak = proxy;
    auto callback = std::make_shared<engine::NativeProxy>(
        CALLBACK_INTERFACE,
        [weak](const std::string& method, const engine::NativeArgs& args) -> engine::NativeValue {
            if (method != "onEvent" || args.empty()) return {};
            // The locked pointer keeps the proxy and its mutex alive until the delivery ends, even
            // if the adapter goes meanwhile.
            auto p = weak.lock();
            if (!p) return {};
            auto text = args[0].AsString();
            if (!text) return {};
            // Text that does not decode to an event is dropped without a report.
            if (auto event = QuillNativeEvent::FromJson(*text)) p->Deliver(std::move(event));
            return {};
        });
    m_proxy = proxy;
    m_callbackObject = callback;

    engine::NativeObjectPtr activity = engine::NativeRegistry::CurrentActivity();
    engine::NativeResult init = engine::NativeRegistry::CallStatic(
        BRIDGE_CLASS, "initialize",
        {engine::NativeValue(activity), FormatArg(), engine::NativeValue(callback)});
    std::optional<std::string> answer = init.ok ? TextAnswer(init) : std::nullopt;
    // Success needs both a call that went through and the exact answer "OK"; other text becomes
    // the error, and a missing text becomes "null".
    if (!init.ok || !answer || *answer != "OK") {
        // The native side may still hold the callback object: cut it off from the coordinator, which is
        // about to be discarded.
        DetachProxy();
        error = !init.ok ? init.error.ToString() : answer.value_or("null");
        return false;
    }
    // Claimed last, so a failed attempt leaves the slot free for another adapter.
    s_owners[Slot(m_format)] = this;
    return true;
}

QuillLoadSubmitResult QuillAndroidAdapter::LoadOwned(const std::string& unitId, int64_t generation,
                                                     const std::string& requestId) {
    engine::NativeResult r = engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "load",
                                                                {FormatArg(), unitId, generation, requestId});
    // Two failures share one result: the call itself failed, or the bridge answered with something
    // other than "OK", which then serves as the reason.
    if (!r.ok) return QuillLoadSubmitResult::NotSubmitted(r.error.ToString());
    auto answer = TextAnswer(r);
    if (answer && *answer == "OK") return QuillLoadSubmitResult::Submitted();
    return QuillLoadSubmitResult::NotSubmitted(answer.value_or("null"));
}

bool QuillAndroidAdapter::IsReady(int64_t generation, const std::string& adToken) {
    // No format is passed here, nor for show, retire and reconcile: a generation is unique across
    // both formats and identifies the load by itself.
    engine::NativeResult r =
        engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "isReady", {generation, adToken});
    // A failed call and a non-boolean answer both read as not ready, and the error text is not
    // kept.
    return r.ok && r.value.AsBool().value_or(false);
}

QuillShowCommandResult QuillAndroidAdapter::TryShowOwned(int64_t generation, const std::string& adToken,
                                                         int64_t showAttemptId) {
    engine::NativeResult r =
        engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "tryShow", {generation, adToken, showAttemptId});
    if (!r.ok) return QuillShowCommandResult::Indeterminate(r.error.ToString());
    // Parse handles answers from calls that went through, including one without text, which
    // arrives as none.
    return QuillShowCommandResult::Parse(TextAnswer(r));
}

QuillRetireResult QuillAndroidAdapter::RetireLoadGeneration(int64_t generation) {
    engine::NativeResult r = engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "retire", {generation});
    if (!r.ok) return QuillRetireResult::RecoveryRequired(r.error.ToString());
    return QuillRetireResult::Parse(TextAnswer(r));
}

QuillReconcileResult QuillAndroidAdapter::ReconcileShow(int64_t generation, int64_t showAttemptId,
                                                        double evidenceWindowSeconds) {
    // Fractions of a millisecond are cut off: 2.5 seconds become 2500, and 0.0005 become 0.
    auto windowMs = static_cast<int64_t>(evidenceWindowSeconds * 1000.0);
    engine::NativeResult r =
        engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "reconcile", {generation, showAttemptId, windowMs});
    if (!r.ok) return QuillReconcileResult::Unknown(r.error.ToString());
    auto answer = TextAnswer(r);
    return QuillReconcileResult::FromJson(answer.value_or(""));
}

void QuillAndroidAdapter::Shutdown() {
    // Repeated calls, or calls on an adapter that never became owner, do nothing; a failed
    // Initialize has already detached its own proxy.
    if (s_owners[Slot(m_format)] != this) return;
    s_owners[Slot(m_format)] = nullptr;
    // Waits for a delivery in progress, so the coordinator behind the sink may be destroyed once
    // Shutdown returns.
    DetachProxy();
}

void QuillAndroidAdapter::SetVerboseLogging(bool isEnabled) {
    // The result is ignored, so a failed switch goes unreported.
    engine::NativeRegistry::CallStatic(BRIDGE_CLASS, "setVerbose", {isEnabled});
}
