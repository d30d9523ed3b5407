#pragma once
// Knows the game's eighteen tables and loads them all, synchronously and in a fixed order, before any game
// manager starts. The tables are read-only afterwards.
#include <string>
#include <vector>

#include "framework/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Loads units, language, facilitydata, facilityleveldata, buildingitemdata, buildingdata, map, fighter,
    // planet, spin, upgrade, researchintercooldown, researcherprofile, researcherdialogue, giftcollection,
    // upgradelevelcost, upgradelevelstatus, sign.
    void InitBasic();
    // The start-up step after the tables: it has no extra loading work, so it only logs its two lines.
    void Init();

    // The table names in load order.
    static const std::vector<std::string>& TableNames();
    // Empties every table (and the formatter's caches that read them), so tests can load other texts.
    static void ClearAll();
};
