#pragma once
// The daily sign-in. Until the sign-in window stands it records the first-open date and can be opened.
#include <string_view>

#include "framework/Singleton.h"

class SignMgr : public Singleton<SignMgr> {
    friend class Singleton<SignMgr>;

public:
    static constexpr std::string_view FIRST_OPEN_TIME_KEY = "FirstOpenTime";

    // Records the first-open date when none is saved and counts the days since.
    void Init();
    // Enables the daily sign-in and announces the day (`RefreshDaily`); a repeated call does the same again.
    void Open();

    bool isCanUse = false;
    int32_t dayCount = 0;
    bool m_ShowGold = false;

private:
    SignMgr() = default;
};
