#include "screens/SignMgr.h"

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"

void SignMgr::Init() {
    engine::DateTime today = TimeMgr::LocalNow().Date();
    engine::DateTime firstOpen = today;
    if (auto saved = engine::DateTime::TryParse(LocalSave::GetString(FIRST_OPEN_TIME_KEY))) {
        firstOpen = saved->Date();
    } else {
        LocalSave::SetString(FIRST_OPEN_TIME_KEY, today.ToString());
    }
    dayCount = (today - firstOpen).Days();
}

void SignMgr::Open() {
    usable = true;
    Send::SendMsg(SendType::RefreshDaily);
}
