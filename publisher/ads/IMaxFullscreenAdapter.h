#pragma once
// How a tiered coordinator loads and shows full-screen adverts on the platform. Ids: a load generation is a
// 64-bit number unique across both formats (from the format's id base), a request id a text of the
// coordinator's, an ad token a text the native side gives one loaded advert, a show attempt id a 64-bit
// number from the same id base.
//
// A failing native call never throws out of an adapter: each operation turns it into the answer the
// coordinator treats as that failure (a load not submitted, not ready, an indeterminate show, a retirement
// that needs recovery, an Unknown reconcile), with the native error text as the reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "publisher/ads/QuillLoadSubmitResult.h"
#include "publisher/ads/QuillNativeEvent.h"
#include "publisher/ads/QuillReconcileResult.h"
#include "publisher/ads/QuillRetireResult.h"
#include "publisher/ads/QuillShowCommandResult.h"

// Called on a native thread with each decoded event; it must only queue.
using QuillNativeEventSink = std::function<void(QuillNativeEventPtr)>;

class IMaxFullscreenAdapter {
public:
    virtual ~IMaxFullscreenAdapter() = default;
    virtual std::string PlatformName() const = 0;
    virtual int32_t NativeVersion() const = 0;
    virtual bool Initialize(QuillNativeEventSink sink, std::optional<std::string>& error) = 0;
    virtual QuillLoadSubmitResult LoadOwned(const std::string& unitId, int64_t generation,
                                            const std::string& requestId) = 0;
    virtual bool IsReady(int64_t generation, const std::string& adToken) = 0;
    virtual QuillShowCommandResult TryShowOwned(int64_t generation, const std::string& adToken,
                                                int64_t showAttemptId) = 0;
    virtual QuillRetireResult RetireLoadGeneration(int64_t generation) = 0;
    virtual QuillReconcileResult ReconcileShow(int64_t generation, int64_t showAttemptId,
                                               double evidenceWindowSeconds) = 0;
    virtual void Shutdown() = 0;
    virtual void SetVerboseLogging(bool isEnabled) = 0;
};
