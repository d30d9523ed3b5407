/*
 * Checks that both rating prompts reach the registered native class, and that a missing class or a
 * failing native call comes back as false instead of an exception.
 */
#include "publisher/services/KVRateMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/StoreReviewNative.h"

namespace {

TEST(KVRateMgrTest, PromptReachesTheNativeClassAndFailuresReportFalse) {
    engine::LogCapture capture;
    engine::NativeRegistry::Clear();
    EXPECT_FALSE(KVRateMgr::ShowRate()) << "missing class";
    EXPECT_TRUE(capture.Contains("ShowRate failed: ClassNotFoundException", engine::LogType::Error));

    engine::StoreReviewNative::Register();
    EXPECT_TRUE(KVRateMgr::ShowRate());
    EXPECT_TRUE(KVRateMgr::ShowJumpRate());
    EXPECT_EQ(engine::StoreReviewNative::ShowRateCount(), 1);
    EXPECT_EQ(engine::StoreReviewNative::ShowJumpRateCount(), 1);

    engine::StoreReviewNative::SetFails(true);
    EXPECT_FALSE(KVRateMgr::ShowRate());
    // The registry is static, so the failing class is removed before other tests run.
    engine::NativeRegistry::Clear();
}

}  // namespace
