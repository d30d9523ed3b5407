/*
 * Both prompts go through one helper that calls a static native method by name, without arguments;
 * true means only that the call succeeded, not that a prompt appeared or a review was given.
 */
#include "publisher/services/KVRateMgr.h"

#include "engine/native/NativeRegistry.h"
#include "publisher/services/KVLog.h"

namespace Korvel::Bundles::RateGame {
namespace {

bool CallStatic(const char* method) {
    engine::NativeResult r = engine::NativeRegistry::CallStatic(KVRateMgr::kNativeClass, method);
    if (!r.ok) {
        Internal::KVLog::LogE("[KVRate]", std::string(method) + " failed: " + r.error.ToString());
        return false;
    }
    return true;
}

}  // namespace

bool KVRateMgr::ShowRate() {
    return CallStatic("ShowRate");
}
bool KVRateMgr::ShowJumpRate() {
    return CallStatic("ShowJumpRate");
}

}  // namespace Korvel::Bundles::RateGame
