#include "screens/MyAdManager.h"

#include "framework/Send.h"

void MyAdManager::ResetRewardPlusCount() {
    Send::SendMsg(SendType::RewadPlusCountChange);
}
