#pragma once
// Stand-in for the publisher's native crash handler, registered under its class-name string with the static
// method "Init". Once initialised it talks back by name to a scene object (the receiver, "CrashCallBack"
// unless a test names another) through `NativeRegistry::SendMessage`: "CarshInitCallBack" right after `Init`,
// and "CarshCallBack" then "CarshHandle" when a crash is simulated. The names, misspelling included, are the
// contract with the native side. Messages are sent on the calling thread (the main thread in the game).
#include <cstdint>
#include <string>

namespace engine {

class CrashHandlerNative {
public:
    static constexpr const char* kClassName = "com.kv.carshcatch.CrashHandler";

    static void Register();  // also resets the receiver name, counters and the failure switch
    static void Unregister();
    static void SetReceiverObject(std::string objectName);
    static void SetFails(bool fails);

    static bool IsInstalled();
    static int32_t InitCount();
    // Reports a crash to the receiver as the native handler does; false when the handler was never installed.
    static bool SimulateCrash();
};

}  // namespace engine
