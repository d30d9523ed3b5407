/*
 * Measures absences with two clock readings: pausing stores a stamp, resuming subtracts it, renews
 * it and passes a long enough gap to the offer window. Init loads the stamp and then takes the
 * resume path itself.
 */
#include "screens/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/NumberParse.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "screens/AdsWindow.h"

void OfflineMgr::SetOfflineDate(int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::Init() {
    const std::string saved = LocalSave::GetString(OFFLINE_DATE_KEY, "0");
    if (auto stamp = engine::TryParseInt64(saved)) {
        m_offlineDate = *stamp;
    } else {
        // A damaged stamp pays nothing rather than a guess, and is replaced.
        engine::Log::Warning("OfflineMgr: OfflineDate \"" + saved + "\" is not a time stamp; counting none");
        SetOfflineDate(0);
    }
    // Must precede the call below, because OnPause returns at once while this is false.
    hasInit = true;
    OnPause(false);
}

int64_t OfflineMgr::CountOffTime() const {
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    // With a stamp of 1000, a clock at 1400 gives 400 and one at 5000 gives 4000, cut to 900.
    const int64_t away = m_offlineDate == 0 ? 0 : now - m_offlineDate;
    return std::min<int64_t>(away, maxOffTime);
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    if (pause) {
        SetOfflineDate(TimeMgr::Instance().GetTimeStamp(true));
        return;
    }
    // Counted before the stamp is renewed; the other order would measure almost nothing.
    const int64_t n = CountOffTime();
    engine::Log::Info("OffTime :" + std::to_string(n));
    SetOfflineDate(TimeMgr::Instance().GetTimeStamp(true));
    if (n >= showWindowTime) AdsWindow::OpenOfflineWindow(n);
}
