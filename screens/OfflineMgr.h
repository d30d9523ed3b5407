#pragma once
// Offline earnings: when the player comes back after at least five minutes away, the advert-reward window
// offers raw materials and coins for the time away (at most fifteen minutes' worth), free or doubled with an
// advert. The time away is measured with the device clock from the stamp stored at every pause, resume and
// start ("OfflineDate": Unix seconds in UTC as decimal text, "0" when never stored), so each absence counts
// once and time inside the game never counts. A clock set back gives a negative time, which offers nothing.
#include <cstdint>
#include <string_view>

#include "framework/Singleton.h"

class OfflineMgr : public Singleton<OfflineMgr> {
    friend class Singleton<OfflineMgr>;

public:
    static constexpr std::string_view OFFLINE_DATE_KEY = "OfflineDate";

    // Reads the stored stamp (an unreadable one counts as none and is written again), then evaluates the
    // time away as on regaining focus. Called once at the end of start-up.
    void Init();
    // With true (focus lost, quit) stores the stamp; with false (focus back) evaluates the time away, logs
    // it, renews the stamp and opens the offer from five minutes away. Nothing before Init.
    void OnPause(bool pause);
    // The seconds since the stored stamp (0 without one), at most 900.
    int64_t CountOffTime() const;

    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(int64_t value);

    bool hasInit = false;
    int32_t maxOffTime = 900;
    int32_t showWindowTime = 300;

private:
    OfflineMgr() = default;
    int64_t m_offlineDate = 0;
};
