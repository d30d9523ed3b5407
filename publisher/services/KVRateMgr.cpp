#include "publisher/services/KVRateMgr.h"

#include "engine/native/NativeRegistry.h"

void KVRateMgr::ShowRate() {
    engine::NativeRegistry::CallStatic("dov.aro.razi.VazeZizuv", "ShowRate");
}
