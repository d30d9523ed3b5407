#pragma once
// The daily sign-in. What stands so far is its opener: once the cloister frame is finished the sign-in is
// usable, and every opening announces RefreshDaily. The days themselves are not kept yet: no day is signed
// and none can be signed today.
#include <cstdint>

#include "framework/Singleton.h"

class SignMgr : public Singleton<SignMgr> {
    friend class Singleton<SignMgr>;

public:
    static constexpr const char* FIRST_OPEN_TIME_KEY = "FirstOpenTime";

    // Records the first-open date when none is saved and counts the days since.
    void Init();
    void Open();
    bool IsUsable() const { return usable; }
    bool CanUse() const { return usable && !AllSign(); }
    bool AllSign() const { return false; }
    bool NowDayCanSign() const { return false; }

    bool m_ShowGold = false;
    int32_t dayCount = 0;

private:
    SignMgr() = default;
    bool usable = false;
};
