/*
 * Simulates a crash handler whose whole state sits in one static guarded by a mutex. Register
 * resets that state and puts an "Init" method into NativeRegistry. A successful Init marks the
 * handler installed, which SimulateCrash requires before it sends its messages. The setters and
 * getters share the same state under the lock, while messages go out after it is released.
 */
#include "engine/native/CrashHandlerNative.h"

#include <mutex>

#include "engine/native/NativeRegistry.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::string receiver = "CrashCallBack";
    bool installed = false;
    bool fails = false;
    int32_t inits = 0;
};

State& S() {
    static State s;
    return s;
}

std::string Receiver() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().receiver;
}

}  // namespace

void CrashHandlerNative::Register() {
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().receiver = "CrashCallBack";
        S().installed = false;
        S().fails = false;
        S().inits = 0;
    }
    NativeRegistry::Register(NativeClass(kClassName).Static("Init", [](const NativeArgs&) {
        {
            std::lock_guard<std::mutex> lock(S().mutex);
            // A scripted failure returns before the count and the installed flag change.
            if (S().fails)
                return NativeResult::Fail("RuntimeException", "crash handler could not be installed");
            S().inits++;
            S().installed = true;
        }
        // Sent outside the lock, since a receiver may call IsInstalled or InitCount, which take
        // the same non-recursive mutex.
        NativeRegistry::SendMessage(Receiver(), "CarshInitCallBack");
        return NativeResult::Ok();
    }));
}

void CrashHandlerNative::Unregister() {
    NativeRegistry::Unregister(kClassName);
}

void CrashHandlerNative::SetReceiverObject(std::string objectName) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().receiver = std::move(objectName);
}

void CrashHandlerNative::SetFails(bool fails) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().fails = fails;
}

bool CrashHandlerNative::IsInstalled() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().installed;
}

int32_t CrashHandlerNative::InitCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().inits;
}

bool CrashHandlerNative::SimulateCrash() {
    if (!IsInstalled()) return false;
    // One copy of the name serves both messages, so both go to the same object even if the first
    // one changes the receiver.
    std::string receiver = Receiver();
    NativeRegistry::SendMessage(receiver, "CarshCallBack");
    NativeRegistry::SendMessage(receiver, "CarshHandle");
    return true;
}

}  // namespace engine
