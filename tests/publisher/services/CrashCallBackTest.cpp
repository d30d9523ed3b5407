/*
 * Exercises the crash hook through native messages and checks what reaches the log and the
 * preference store. Each test puts the component on an object named CrashCallBack, because
 * messages are addressed by that object name plus a method name. A value set without saving stands
 * for progress made just before a crash, and reopening the store shows what was really written.
 */
#include "publisher/services/CrashCallBack.h"

#include <thread>

#include "PublisherFixture.h"
#include "engine/native/CrashHandlerNative.h"
#include "engine/store/PlayerPrefs.h"

using engine::CrashHandlerNative;
using engine::PlayerPrefs;

namespace {

class CrashCallBackTest : public pubtest::PublisherFixture {};

TEST_F(CrashCallBackTest, EachCrashCallbackFlushesTheStoreOnce) {
    engine::GameObject::Create("CrashCallBack")->AddComponent<CrashCallBack>();
    EXPECT_EQ(CrashHandlerNative::InitCount(), 1);
    EXPECT_TRUE(log_.Contains("CrashCallBack: native crash handler installed"));

    PlayerPrefs::SetInt("CURRENCY_COIN", 1234);  // set just before the crash, not yet saved
    ASSERT_TRUE(CrashHandlerNative::SimulateCrash());
    // One simulated crash accounts for two flush lines; the direct message below adds the third.
    EXPECT_EQ(log_.Count("saved data flushed"), 2u);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);

    PlayerPrefs::SetInt("CURRENCY_DIAMOND", 5);
    ASSERT_TRUE(engine::NativeRegistry::SendMessage("CrashCallBack", "CarshHandle"));
    EXPECT_EQ(log_.Count("saved data flushed"), 3u);

    // Reopening makes the values come from the disk rather than from memory.
    ASSERT_TRUE(store_.Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENCY_COIN"), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENCY_DIAMOND"), 5);
}

TEST_F(CrashCallBackTest, CallbacksFromTheCrashingThreadRunOnTheMainThread) {
    engine::GameObject::Create("CrashCallBack")->AddComponent<CrashCallBack>();
    PlayerPrefs::SetInt("CURRENCY_COIN", 77);
    std::thread native([] {
        engine::NativeRegistry::SendMessage("CrashCallBack", "CarshCallBack");
        engine::NativeRegistry::SendMessage("CrashCallBack", "CarshHandle");
    });
    // Joining first means both messages have been sent before the zero count is checked, so that
    // check cannot pass by timing.
    native.join();
    EXPECT_EQ(log_.Count("saved data flushed"), 0u) << "nothing runs on the native thread";
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
    Step();
    EXPECT_EQ(log_.Count("crash caught, saved data flushed"), 1u);
    EXPECT_EQ(log_.Count("crash being handled, saved data flushed"), 1u);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    ASSERT_TRUE(store_.Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENCY_COIN"), 77);
}

TEST_F(CrashCallBackTest, AMissingCrashHandlerIsLoggedAndTheGameGoesOn) {
    // With the registry empty the class lookup fails while the component is added, and a later
    // Init reports false instead of throwing.
    engine::NativeRegistry::Clear();
    auto* hook = engine::GameObject::Create("CrashCallBack")->AddComponent<CrashCallBack>();
    EXPECT_TRUE(log_.Contains("CrashCallBack: native crash handler unavailable: ClassNotFoundException",
                              engine::LogType::Error));
    EXPECT_FALSE(hook->Init());
    Step();
}

}  // namespace
