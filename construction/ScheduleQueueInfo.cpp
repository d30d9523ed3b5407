/*
 * Counts a slot down in whole seconds, broadcasts its end and calls TimeCallBack on running
 * frames, the expiring one included.
 */
#include "construction/ScheduleQueueInfo.h"

#include "framework/Send.h"

void ScheduleQueueInfo::Update(float deltaTime) {
    if (TimeLeft <= 0.0f) return;
    secondTime += deltaTime;
    if (secondTime >= 1.0f) {
        secondTime -= 1.0f;
        TimeLeft -= 1.0f;
        if (TimeLeft <= 0.0f) {
            TimeLeft = 0.0f;
            Send::SendMsg(SendType::RefreshScheduleUIView);
        }
    }
    if (TimeCallBack) TimeCallBack();
}
