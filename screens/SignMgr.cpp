#include "screens/SignMgr.h"

#include "framework/Send.h"

void SignMgr::Open() {
    usable = true;
    Send::SendMsg(SendType::RefreshDaily);
}
