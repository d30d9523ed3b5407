#include "engine/native/DesktopNative.h"

#include "engine/native/AgeSignalsNative.h"
#include "engine/native/CrashHandlerNative.h"
#include "engine/native/QuillBridgeNative.h"
#include "engine/native/VideoRevenueNative.h"
#include "engine/native/StoreReviewNative.h"

namespace engine {

void RegisterDesktopNativeClasses() {
    AgeSignalsNative::Register();
    StoreReviewNative::Register();
    CrashHandlerNative::Register();
    QuillBridgeNative::Register();
    VideoRevenueNative::Register();
}

}  // namespace engine
