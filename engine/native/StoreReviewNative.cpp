/*
 * Registers a native class whose two static methods count and log their calls, or fail on demand,
 * with the counts readable afterwards.
 */
#include "engine/native/StoreReviewNative.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/native/NativeRegistry.h"

namespace engine {
namespace {

std::atomic<int32_t> g_showRate{0};
std::atomic<int32_t> g_showJumpRate{0};
std::atomic<bool> g_fails{false};

// The returned lambda keeps a reference to `counter` and the bare `name` pointer, so both must
// outlive the registration; globals and string literals do.
NativeClass::StaticMethod Counter(std::atomic<int32_t>& counter, const char* name) {
    return [&counter, name](const NativeArgs&) {
        // Failing calls return before the increment, so they are not counted.
        if (g_fails.load())
            return NativeResult::Fail("RuntimeException", std::string("store review ") + name);
        counter.fetch_add(1);
        Log::Info(std::string("[native] store review prompt ") + name);
        return NativeResult::Ok();
    };
}

}  // namespace

void StoreReviewNative::Register() {
    // State is reset here and not in Unregister, so counts stay readable after unregistering.
    g_showRate = 0;
    g_showJumpRate = 0;
    g_fails = false;
    NativeRegistry::Register(NativeClass(kClassName)
                                 .Static("ShowRate", Counter(g_showRate, "ShowRate"))
                                 .Static("ShowJumpRate", Counter(g_showJumpRate, "ShowJumpRate")));
}

void StoreReviewNative::Unregister() {
    NativeRegistry::Unregister(kClassName);
}
void StoreReviewNative::SetFails(bool fails) {
    g_fails = fails;
}
int32_t StoreReviewNative::ShowRateCount() {
    return g_showRate.load();
}
int32_t StoreReviewNative::ShowJumpRateCount() {
    return g_showJumpRate.load();
}

}  // namespace engine
