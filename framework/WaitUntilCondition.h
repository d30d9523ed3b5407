#pragma once
// A routine that re-checks `condition` once per frame (the first check right away) and, once it holds, runs
// `onTrue` when one is given. The tween states use it to hold their machine until a transition is pending.
#include <functional>

#include "engine/routine/Routine.h"

namespace Tarvik {

engine::Routine WaitUntilCondition(std::function<bool()> condition, std::function<void()> onTrue);

}  // namespace Tarvik
