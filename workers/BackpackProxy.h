#pragma once
// Marks the jet-pack of a character template; each of its direct children carries one smoke particle
// system, played while the character hovers over open space. No behaviour of its own.
#include "engine/core/Behaviour.h"

class BackpackProxy : public engine::Behaviour {};
