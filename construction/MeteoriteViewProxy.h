#pragma once
// Marks a group of pieces inside a meteorite stage's object: each direct child is one piece of the stage's
// building view.
#include "engine/core/Behaviour.h"

class MeteoriteViewProxy : public engine::Behaviour {};
