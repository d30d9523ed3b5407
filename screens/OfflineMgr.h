#pragma once
// Offline earnings: the time the player was away, measured from the stamp stored when the game lost focus
// or quit ("OfflineDate", Unix seconds as decimal text), capped at 900 seconds. Five minutes or more away
// opens the offline-earnings offer.
#include <cstdint>
#include <string_view>

#include "framework/Singleton.h"

class OfflineMgr : public Singleton<OfflineMgr> {
    friend class Singleton<OfflineMgr>;

public:
    static constexpr std::string_view OFFLINE_DATE_KEY = "OfflineDate";
    static constexpr int64_t MaxOfflineSeconds = 900;
    static constexpr int64_t OfferSeconds = 300;

    // Reads the stored stamp, then evaluates the time away as on regaining focus.
    void Init();
    // With true (focus lost, quit) stores the stamp; with false (focus back) evaluates the time away, renews
    // the stamp and may open the offer. Nothing before Init.
    void OnPause(bool pause);

    bool IsInit() const { return isInit; }
    // The seconds found by the last evaluation.
    int64_t OfflineSeconds() const { return offlineSeconds; }

private:
    OfflineMgr() = default;
    void StoreStamp(int64_t now);

    bool isInit = false;
    int64_t offlineDate = 0;
    int64_t offlineSeconds = 0;
};
