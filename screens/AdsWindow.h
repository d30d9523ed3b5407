#pragma once
// The advert-reward window. Until the main screen stands it only takes note of the offline-earnings offers
// it is asked to open, so the boot and the offline evaluation can be followed.
#include <vector>

#include "framework/Singleton.h"

class AdsWindow : public Singleton<AdsWindow> {
    friend class Singleton<AdsWindow>;

public:
    // Opens the offline-earnings offer for that many seconds away.
    void OpenOfflineWindow(int64_t offlineSeconds) { offlineOffers.push_back(offlineSeconds); }

    std::vector<int64_t> offlineOffers;

private:
    AdsWindow() = default;
};
