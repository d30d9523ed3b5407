/*
 * Runs the age request against a scripted native side, with each answer handed to the main thread
 * by hand. A request first asks for access and, only when the status is shared, goes on to ask for
 * the ages, so it needs one or two deliveries. Whether it ends with a result, a failure or a
 * time-out, it raises one event and leaves either a result or an error on the manager. Native
 * answers have to be queued before the request is started.
 */
#include "publisher/services/AgeSignalsMgr.h"

#include "PublisherFixture.h"
#include "engine/native/AgeSignalsNative.h"
#include "publisher/services/KVCoDelegator.h"

using namespace Korvel::Bundles::Internal;
using AgeSignals::AgeSignalsMgr;
using engine::AgeSignalsNative;
using engine::AgeSignalsNativeAnswer;

namespace {

class AgeSignalsMgrTest : public pubtest::PublisherFixture {
protected:
    // The listener is added before the routine starts, because a request without a native manager
    // ends inside StartRoutine and its event would be missed by a later listener.
    AgeSignalsMgr& Request(float timeout = 5.0f) {
        auto& mgr = AgeSignalsMgr::Instance();
        mgr.Init();
        handle_ = mgr.AgeSignalsCallBackEvent.AddListener([this] { ++events_; });
        KVCoDelegator::StartRoutine(AgeSignalsMgr::RequestRoutine(timeout));
        return mgr;
    }
    void TearDown() override {
        // The listener holds `this`, so it must be gone before the fixture is.
        handle_.Remove();
        PublisherFixture::TearDown();
    }
    engine::EventHandle handle_;
    int events_ = 0;
};

// Status 2 ends the request after the access answer, so no age check is sent and the result has no
// ages.
TEST_F(AgeSignalsMgrTest, NotSharedNeedsOneRequestAndRestrictsNothing) {
    auto& mgr = Request();
    EXPECT_EQ(events_, 0) << "the answer comes through the main thread";
    DeliverNative();
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(AgeSignalsNative::AccessRequestCount(), 1);
    EXPECT_EQ(AgeSignalsNative::CheckRequestCount(), 0);
    ASSERT_TRUE(mgr.CurrentResult);
    EXPECT_EQ(mgr.CurrentResult->ageSignalsStatus, 2);
    EXPECT_FALSE(mgr.CurrentResult->ageUpper);
    EXPECT_FALSE(mgr.ShouldRestrictAds());
    EXPECT_TRUE(log_.Contains(" KVSDKBundle/AgeSignalsMgr: Age signals access status: NOT_SHARED"));
}

TEST_F(AgeSignalsMgrTest, SharedAgesDecideTheRestriction) {
    struct Case {
        std::optional<int32_t> lower, upper;
        bool restrict;
        bool plainInts;
    };
    // Only the upper age decides. 12 is below the limit of 13 and restricts even with no lower
    // age, 15 does not, and "18 and over" has no upper age to compare.
    for (const Case& c : {Case{10, 12, true, false}, Case{13, 15, false, false},
                          Case{18, std::nullopt, false, false}, Case{std::nullopt, 12, true, true}}) {
        // Every row gets a new manager and newly registered native classes, and the old listener
        // is dropped so that the count belongs to this row alone.
        handle_.Remove();
        events_ = 0;
        AgeSignalsMgr::DestroyInstanceForTests();
        AgeSignalsNative::Register();
        AgeSignalsNative::QueueAccessAnswer(AgeSignalsNativeAnswer::Status(1));
        auto answer = AgeSignalsNativeAnswer::Shared(c.lower, c.upper);
        // Ages can arrive as boxed or as plain integers, and both must be read alike. The last row
        // covers the plain form.
        answer.boxedIntegers = !c.plainInts;
        answer.installId = "install-1";
        AgeSignalsNative::QueueCheckAnswer(answer);
        auto& mgr = Request();
        DeliverNative();  // access answer, which sends the check
        DeliverNative();  // check answer
        EXPECT_EQ(events_, 1);
        EXPECT_EQ(AgeSignalsNative::CheckRequestCount(), 1);
        ASSERT_TRUE(mgr.CurrentResult);
        EXPECT_EQ(mgr.CurrentResult->ageUpper, c.upper);
        EXPECT_EQ(mgr.CurrentResult->installId, "install-1");
        EXPECT_EQ(mgr.ShouldRestrictAds(), c.restrict) << c.lower.value_or(-1) << "-" << c.upper.value_or(-1);
    }
}

TEST_F(AgeSignalsMgrTest, AnAnswerAfterTheTimeOutIsDroppedAndRaisesNothingMore) {
    auto held = AgeSignalsNativeAnswer::Status(2);
    held.held = true;
    // A held answer stays on the native side until ReleaseHeld(), which lets the time-out come
    // first.
    AgeSignalsNative::QueueAccessAnswer(held);
    auto& mgr = Request(5.0f);
    // Nine frames of 0.5 s make 4.5 s, still short of the 5 s limit.
    Step(0.5f, 9);
    EXPECT_EQ(events_, 0);
    Step(3.0f, 1);  // one long frame counts 0.5 s: 5 s reached
    EXPECT_EQ(events_, 1);
    ASSERT_TRUE(mgr.LastError);
    EXPECT_EQ(mgr.LastError->errorCode, AgeSignalsMgr::TIMEOUT_ERROR_CODE);
    EXPECT_TRUE(log_.Contains("Age signals request timed out", engine::LogType::Warning));

    // The request went out as number 1 and the time-out moved the current number on to 2, so the
    // late answer no longer matches and leaves the result empty.
    AgeSignalsNative::ReleaseHeld();
    DeliverNative();
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(log_.Contains("Ignoring outdated access success callback (seq 1 vs 2, requesting=False)",
                              engine::LogType::Warning));
    EXPECT_FALSE(mgr.CurrentResult);
}

TEST_F(AgeSignalsMgrTest, FailuresEndTheRequestWithTheirCode) {
    struct Case {
        AgeSignalsNativeAnswer answer;
        int32_t code;
    };
    // Code 5 is expected to be lost: a failure of another class ends with -100 whatever code it
    // carries, and so does a request that fails while being issued.
    auto otherClass = AgeSignalsNativeAnswer::Failed("boom", 5);
    otherClass.failureClass = "java.lang.RuntimeException";
    auto issueFails = AgeSignalsNativeAnswer::Failed("no binder");
    issueFails.kind = AgeSignalsNativeAnswer::Kind::IssueFails;
    for (const Case& c : {Case{AgeSignalsNativeAnswer::Failed("too old", -10), -10}, Case{otherClass, -100},
                          Case{issueFails, -100}}) {
        handle_.Remove();
        events_ = 0;
        // The first row logs the upgrade hint and the later rows must not, so the log has to be
        // emptied between them.
        log_.Clear();
        AgeSignalsMgr::DestroyInstanceForTests();
        AgeSignalsNative::Register();
        AgeSignalsNative::QueueAccessAnswer(c.answer);
        auto& mgr = Request();
        DeliverNative();
        EXPECT_EQ(events_, 1);
        ASSERT_TRUE(mgr.LastError);
        EXPECT_EQ(mgr.LastError->errorCode, c.code);
        EXPECT_EQ(log_.Contains("SDK version is outdated, please upgrade age-signals dependency"),
                  c.code == -10);
    }
}

TEST_F(AgeSignalsMgrTest, WithoutTheNativeManagerTheRequestEndsAtOnceWithNotInitialised) {
    // No native delivery follows the request in this test, so the error can only have been set
    // while the request was starting.
    AgeSignalsNative::SetCreateFails(true);
    auto& mgr = Request();
    EXPECT_FALSE(mgr.IsInitialized);
    EXPECT_EQ(events_, 1) << "ends inside the request start";
    EXPECT_EQ(mgr.LastError->errorCode, AgeSignalsMgr::NOT_INITIALIZED_ERROR_CODE);
    EXPECT_TRUE(log_.Contains("Failed to initialize AgeSignalsMgr:", engine::LogType::Error));

    engine::NativeRegistry::Clear();  // a platform without the classes at all
    // A new manager is needed so that Init() runs again and meets the emptied registry.
    AgeSignalsMgr::DestroyInstanceForTests();
    handle_.Remove();
    events_ = 0;
    auto& again = Request();
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(again.LastError->errorCode, AgeSignalsMgr::NOT_INITIALIZED_ERROR_CODE);
}

}  // namespace
