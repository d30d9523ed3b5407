#include "screens/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/NumberParse.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "screens/AdsWindow.h"

void OfflineMgr::Init() {
    std::string saved = LocalSave::GetString(OFFLINE_DATE_KEY, "0");
    offlineDate = 0;
    if (auto stamp = engine::TryParseInt64(saved)) {
        offlineDate = *stamp;
    } else {
        // A damaged stamp pays nothing rather than a guess.
        engine::Log::Warning("OfflineMgr: OfflineDate \"" + saved + "\" is not a time stamp; counting none");
    }
    isInit = true;
    OnPause(false);
}

void OfflineMgr::OnPause(bool pause) {
    if (!isInit) return;
    int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    if (pause) {
        StoreStamp(now);
        return;
    }
    offlineSeconds = offlineDate == 0 ? 0 : std::min<int64_t>(now - offlineDate, MaxOfflineSeconds);
    engine::Log::Info("OffTime :" + std::to_string(offlineSeconds));
    StoreStamp(now);
    if (offlineSeconds >= OfferSeconds) AdsWindow::OpenOfflineWindow(offlineSeconds);
}

void OfflineMgr::StoreStamp(int64_t now) {
    offlineDate = now;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(now));
}
