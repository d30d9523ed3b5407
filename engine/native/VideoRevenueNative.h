#pragma once
// Stand-in for the video platform's advert-revenue SDK, reached through native classes:
// - "com.platform.videorevenue.RevenueSdk": statics "newConfig"(context, appSecret) → a config object
//   ("setAppId", "setPlatformAppId", "setDebugMode"(bool)), "init"(config, listener proxy), "newJson"() → a
//   JSON object ("put"(key, value)), "trackAdRevenue"(json).
// The start answers on the stand-in's callback thread: the listener's "onSuccess", or "onFail"(code, message)
// when scripted. Each tracked revenue event is kept (its JSON text, keys in the order put) and logged.
// Desktop default: the start succeeds.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class VideoRevenueNative {
public:
    static constexpr const char* kClassName = "com.platform.videorevenue.RevenueSdk";

    static void Register();  // also clears the script and the record
    static void Unregister();
    // The next starts answer "onFail" with this code and message (none: success).
    static void SetInitFails(bool fails, int32_t code = 0, std::string message = {});
    static void Flush();  // waits for the callback thread
    static int32_t InitCount();
    // The configuration of the last start: "appId", "platformAppId", "debug"; the secret is never kept.
    static std::string LastAppId();
    static std::string LastPlatformAppId();
    static bool LastDebugMode();
    static std::vector<std::string> TrackedEvents();
};

}  // namespace engine
