/*
 * Keeps one event sink per advert format in process-wide slots guarded by a mutex, and passes
 * decoded native events to them. The static entry points go through Deliver, which looks up the
 * slot, decodes the JSON and calls the sink. Initialize reports failure in either branch and
 * leaves the slots as they were.
 */
#include "publisher/ads/QuillIOSAdapter.h"

#include <exception>
#include <mutex>

#include "engine/core/Log.h"

namespace {

std::mutex s_mutex;
// Index 1 is Rewarded, index 0 any other format; touch the slots only while holding s_mutex.
std::shared_ptr<QuillNativeEventSink> s_sinks[2];

size_t Slot(QuillAdFormat format) {
    return format == QuillAdFormat::Rewarded ? 1 : 0;
}

}  // namespace

QuillIOSAdapter::~QuillIOSAdapter() {
    Shutdown();
}

bool QuillIOSAdapter::Initialize(QuillNativeEventSink, std::optional<std::string>& error) {
    m_nativeVersion = STUB_NATIVE_VERSION;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_sinks[Slot(m_format)]) {
        error = "native event callback is already owned by another adapter";
    } else {
        error = "iOS adapter is only available in iOS player builds";
    }
    return false;
}

void QuillIOSAdapter::Shutdown() {
    std::lock_guard<std::mutex> lock(s_mutex);
    if (m_sink && s_sinks[Slot(m_format)] == m_sink) s_sinks[Slot(m_format)].reset();
    m_sink.reset();
}

void QuillIOSAdapter::SetSinkForTests(QuillAdFormat format, QuillNativeEventSink sink) {
    std::lock_guard<std::mutex> lock(s_mutex);
    if (sink) {
        s_sinks[Slot(format)] = std::make_shared<QuillNativeEventSink>(std::move(sink));
    } else {
        s_sinks[Slot(format)].reset();
    }
}

void QuillIOSAdapter::OnNativeInterstitialEvent(std::string_view json) {
    Deliver(QuillAdFormat::Interstitial, json);
}

void QuillIOSAdapter::OnNativeRewardedEvent(std::string_view json) {
    Deliver(QuillAdFormat::Rewarded, json);
}

void QuillIOSAdapter::Deliver(QuillAdFormat format, std::string_view json) {
    std::shared_ptr<QuillNativeEventSink> sink;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Copying the pointer and calling after the lock is released keeps the sink alive if its
        // slot is replaced meanwhile, and lets the sink call SetSinkForTests or Shutdown without
        // deadlocking on the non-recursive mutex.
        sink = s_sinks[Slot(format)];
    }
    if (!sink || !*sink) return;
    try {
        // Text that is not a JSON object decodes to null and is skipped without a log line; only
        // exceptions are logged.
        if (auto event = QuillNativeEvent::FromJson(json)) (*sink)(std::move(event));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(" KVSDKBundle/") + TAG + ": Native event dropped (" +
                           std::string(EnumName(format)) + "): " + e.what());
    }
}
