#pragma once
// Marks the child of a character template whose transform holds the carried stack while the character walks
// (the stack rises from it). No behaviour of its own.
#include "engine/core/Behaviour.h"

class HandProxy : public engine::Behaviour {};
