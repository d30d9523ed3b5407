#pragma once
// Stand-in for the publisher's store-review prompt class, registered under its class-name string with the
// static methods "ShowRate" and "ShowJumpRate". On the desktop a call only counts and logs; a test can make
// the class fail (as a broken bridge would) or leave it unregistered (as a missing class).
#include <cstdint>

namespace engine {

class StoreReviewNative {
public:
    static constexpr const char* kClassName = "dov.aro.razi.VazeZizuv";

    static void Register();  // also clears the counters and the failure switch
    static void Unregister();
    static void SetFails(bool fails);
    static int32_t ShowRateCount();
    static int32_t ShowJumpRateCount();
};

}  // namespace engine
