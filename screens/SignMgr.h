#pragma once
// The daily sign-in. What stands so far is its opener: once the cloister frame is finished the sign-in is
// usable, and every opening announces RefreshDaily.
#include "framework/Singleton.h"

class SignMgr : public Singleton<SignMgr> {
    friend class Singleton<SignMgr>;

public:
    void Init() {}
    void Open();
    bool IsUsable() const { return usable; }

    bool m_ShowGold = false;

private:
    SignMgr() = default;
    bool usable = false;
};
