#pragma once
// The other mobile platform's adapter. On this platform it refuses everything; its static entry points still
// decode an event and hand it to the format's sink, so its event path can be tested.
#include <string>
#include <string_view>

#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/QuillAdFormat.h"

class QuillIOSAdapter : public IMaxFullscreenAdapter {
public:
    static constexpr int32_t EXPECTED_NATIVE_VERSION = 2;
    static constexpr int32_t STUB_NATIVE_VERSION = 0;
    static constexpr const char* TAG = "[QuillAds]";
    using NativeEventCallback = void (*)(const char* json);

    explicit QuillIOSAdapter(QuillAdFormat format) : m_format(format) {}
    ~QuillIOSAdapter() override;

    std::string PlatformName() const override { return "iOS"; }
    int32_t NativeVersion() const override { return m_nativeVersion; }
    bool Initialize(QuillNativeEventSink sink, std::optional<std::string>& error) override;
    QuillLoadSubmitResult LoadOwned(const std::string&, int64_t, const std::string&) override {
        return QuillLoadSubmitResult::NotSubmitted("unsupported");
    }
    bool IsReady(int64_t, const std::string&) override { return false; }
    QuillShowCommandResult TryShowOwned(int64_t, const std::string&, int64_t) override {
        return QuillShowCommandResult::Rejected("REJECTED:unsupported");
    }
    QuillRetireResult RetireLoadGeneration(int64_t) override {
        return QuillRetireResult::Acknowledged("ACK:unsupported");
    }
    QuillReconcileResult ReconcileShow(int64_t, int64_t, double) override {
        return QuillReconcileResult::Unknown("unsupported");
    }
    void Shutdown() override;
    void SetVerboseLogging(bool) override {}

    static void OnNativeInterstitialEvent(std::string_view json);
    static void OnNativeRewardedEvent(std::string_view json);
    // Test hook: a sink in the format's slot, as a native build would install one.
    static void SetSinkForTests(QuillAdFormat format, QuillNativeEventSink sink);

private:
    static void Deliver(QuillAdFormat format, std::string_view json);

    QuillAdFormat m_format;
    std::shared_ptr<QuillNativeEventSink> m_sink;
    int32_t m_nativeVersion = STUB_NATIVE_VERSION;
};
