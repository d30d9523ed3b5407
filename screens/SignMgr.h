#pragma once
// The daily sign-in: one reward per day of the sign table, counted from the day the game was first opened
// (day 1). A day becomes signable at the first start on or after its date; today's day is taken directly,
// a missed day by watching a rewarded advert. Rewards: diamonds, the transport robot, the material airship
// for a day, the gold statue in the base.
//
// Saves: "FirstOpenTime" (en-US text of the first day's midnight), each day's `SignState` under
// "<day>_str_signState", "str_ShowGold", and the launch days counted after day 7 ("SIGN_OVER_TIME" with the
// last counted day, "str_overDay", at most 4). The sign-in is usable from `Open` (the cloister frame stands)
// while some day is unsigned and fewer than four launch days after day 7 have been counted. The day number
// is computed at start-up only; a clock set back before the first day counts as day 1, so no day is lost
// and none is signed ahead of its date.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "screens/RefSign.h"

enum class SignState : int32_t { CanSign = 0, Signed = 1, SignLock = 2 };

class SignInfo {
public:
    static constexpr const char* str_signState = "str_signState";

    explicit SignInfo(const RefSign* row);

    std::string Key() const;
    SignState signState() const { return m_signState; }
    void SetSignState(SignState value);

    const RefSign* refSign;
    int32_t Day;

private:
    SignState m_signState = SignState::SignLock;
};

class SignMgr : public Singleton<SignMgr> {
    friend class Singleton<SignMgr>;

public:
    static constexpr const char* FIRST_OPEN_TIME_KEY = "FirstOpenTime";
    static constexpr const char* FIRST_OPEN_TIME = FIRST_OPEN_TIME_KEY;
    static constexpr const char* str_ShowGold = "str_ShowGold";
    static constexpr const char* OVER_TIME = "SIGN_OVER_TIME";
    static constexpr const char* str_overDay = "str_overDay";
    static constexpr int32_t MaxOverDay = 4;

    void Init();
    void Open();
    bool IsUsable() const { return canUse; }
    bool CanUse() const { return !AllSign() && canUse && m_overDay < MaxOverDay; }
    bool AllSign() const;
    bool NowDayCanSign() const;
    SignInfo* GetSignInfo(int32_t day);
    // Signs a signable day and grants its reward; false for a missing or not signable day.
    bool TrySign(int32_t day);

    bool ShowGold() const { return m_ShowGold; }
    void SetShowGold(bool value);
    int32_t overDay() const { return m_overDay; }

    std::vector<SignInfo> signInfoList;
    std::string firstOpenTime;
    int32_t lapsedDay = 1;
    bool canUse = false;
    bool m_ShowGold = false;
    std::string overTime;
    int32_t m_overDay = 0;

private:
    SignMgr() = default;
};
