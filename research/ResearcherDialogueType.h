#pragma once
// The kind of a researcher's dialogue line.
#include <cstdint>

#include "framework/RefEnum.h"

ENGINE_ENUM(ResearcherDialogueType, Personal = 0, Relationship = 1, MainStory = 2, StationLife = 3)
