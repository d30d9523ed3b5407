/*
 * Suspends a coroutine on a predicate, then runs an optional callback.
 */
#include "framework/WaitUntilCondition.h"

#include <utility>

#include "engine/core/Log.h"

namespace Tarvik {

engine::Routine WaitUntilCondition(std::function<bool()> condition, std::function<void()> onTrue) {
    // Calling an empty std::function throws, so this ends the routine first, and onTrue does not
    // run.
    if (!condition) {
        engine::Log::Warning("WaitUntilCondition without a condition ends at once");
        co_return;
    }
    co_await engine::WaitUntil{condition};
    if (onTrue) onTrue();
}

}  // namespace Tarvik
