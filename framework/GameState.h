#pragma once
// The top-level state of the game: loading, the base, or the planet chooser.
#include <cstdint>

#include "engine/text/Enum.h"

ENGINE_ENUM(GameState, None = 0, Loading = 1, Main = 2, Planet = 3)
