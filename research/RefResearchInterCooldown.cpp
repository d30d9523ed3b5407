/*
 * Reads one whole-number Time per InterType, the key of cacheMap.
 */
#include "research/RefResearchInterCooldown.h"

OrderedDictionary<InterType, RefResearchInterCooldown> RefResearchInterCooldown::cacheMap;

void RefResearchInterCooldown::LoadByLine(const TableRow& value, int32_t lineNumber) {
    RefBase::LoadByLine(value, lineNumber);
    Time = GetInt("Time");
}
