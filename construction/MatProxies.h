#pragma once
// Markers placed in the machine templates on the two anchors of a machine: where the raw material shows
// while a batch is worked, and where the product shows and flies out from.
#include "engine/core/Behaviour.h"

class RawMatProxy : public engine::Behaviour {};
class ProMatProxy : public engine::Behaviour {};
