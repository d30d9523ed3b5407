#pragma once
// The platform adapter over the publisher's native class "com.kv.sdkbundle.quill.QuillFullscreenBridge":
// static calls with the format as 0 or 1, and one JSON text per native event through a callback object. One
// adapter per format may own the native callback at a time.
#include <memory>
#include <mutex>

#include "engine/native/NativeObject.h"
#include "publisher/ads/IMaxFullscreenAdapter.h"
#include "publisher/ads/QuillAdFormat.h"

class QuillAndroidAdapter : public IMaxFullscreenAdapter {
public:
    static constexpr int32_t EXPECTED_NATIVE_VERSION = 2;
    static constexpr const char* BRIDGE_CLASS = "com.kv.sdkbundle.quill.QuillFullscreenBridge";
    static constexpr const char* CALLBACK_INTERFACE =
        "com.kv.sdkbundle.quill.QuillFullscreenBridge$EventCallback";

    explicit QuillAndroidAdapter(QuillAdFormat format) : m_format(format) {}
    ~QuillAndroidAdapter() override;

    std::string PlatformName() const override { return "Android"; }
    int32_t NativeVersion() const override { return m_nativeVersion; }
    bool Initialize(QuillNativeEventSink sink, std::optional<std::string>& error) override;
    QuillLoadSubmitResult LoadOwned(const std::string& unitId, int64_t generation,
                                    const std::string& requestId) override;
    bool IsReady(int64_t generation, const std::string& adToken) override;
    QuillShowCommandResult TryShowOwned(int64_t generation, const std::string& adToken,
                                        int64_t showAttemptId) override;
    QuillRetireResult RetireLoadGeneration(int64_t generation) override;
    QuillReconcileResult ReconcileShow(int64_t generation, int64_t showAttemptId,
                                       double evidenceWindowSeconds) override;
    void Shutdown() override;
    void SetVerboseLogging(bool isEnabled) override;

    QuillAdFormat Format() const { return m_format; }
    bool OwnsCallback() const;
    // The adapter that owns the native callback of a format, if any (main thread only).
    static QuillAndroidAdapter* Owner(QuillAdFormat format);

private:
    // The native callback object's state: the sink, called and swapped under one lock, so that once a detach
    // returns no native thread is inside the sink or can enter it (the coordinator behind it may then go).
    struct EventProxy {
        std::mutex mutex;
        QuillNativeEventSink m_sink;
        void Set(QuillNativeEventSink sink);
        // Hands the event to the sink, if one is attached; false when none is.
        bool Deliver(QuillNativeEventPtr event);
    };

    int32_t FormatArg() const { return static_cast<int32_t>(m_format); }
    void DetachProxy();

    QuillAdFormat m_format;
    int32_t m_nativeVersion = 0;
    std::shared_ptr<EventProxy> m_proxy;
    engine::NativeObjectPtr m_callbackObject;
};
