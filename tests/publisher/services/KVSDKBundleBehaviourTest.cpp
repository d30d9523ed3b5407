/*
 * Runs the SDK start-up object from waking to the start of analytics and adverts. Consent,
 * tracking and age signals are gates passed in that order, and a 60-second watchdog forces the
 * start when an answer does not come. Tests queue native answers before Launch, because the gates
 * begin when the object wakes; they then advance frames or release held answers and read the log,
 * the gate flags and the start counts. Later tests cover the build suffix, persistence over a
 * restart and the developer overlay.
 */
#include "publisher/services/KVSDKBundleBehaviour.h"

#include "PublisherFixture.h"
#include "engine/native/AgeSignalsNative.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/services/KVSDKTime.h"

using namespace Korvel::Bundles::Internal;
using engine::AgeSignalsNative;
using engine::AgeSignalsNativeAnswer;
using engine::ConsentAnswer;
using engine::ConsentSdk;
using engine::ConsentStatus;

namespace {

class KVSDKBundleBehaviourTest : public pubtest::PublisherFixture {
protected:
    // Places the start-up object at the scene root with the given scene values, then lets it wake.
    KVSDKBundleBehaviour* Launch(std::function<void(KVSDKBundleBehaviour&)> configure = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("KVSDKBundle");
        // The object is inactive while the component is added, which delays waking until configure
        // has set its fields. On an active object the start-up would already have run with the
        // defaults.
        go->SetActive(false);
        auto* b = go->AddComponent<KVSDKBundleBehaviour>();
        if (configure) configure(*b);
        go->SetActive(true);
        return b;
    }

    // An answer that grants passage but is kept back until ReleaseHeld, so a test chooses the
    // moment at which the consent gate opens.
    static ConsentAnswer HeldConsent() {
        auto a = ConsentAnswer::With(ConsentStatus::NotRequired);
        a.held = true;
        return a;
    }

    // The advert start-up logs this once per handler start.
    size_t AdsStarts() const { return log_.Count(" KVSDKBundle/[AdsHandler]: Ads Initialized"); }
};

TEST_F(KVSDKBundleBehaviourTest, DesktopDefaultsReachTheServiceStartWithinTheTimeOut) {
    auto* b = Launch();
    EXPECT_TRUE(log_.Contains(" KVSDKBundle/KVSDKBundle: KVSDKBundle初始化开始"));
    EXPECT_NE(engine::GameObject::Find("CoDelegator"), nullptr);
    EXPECT_TRUE(KVSDKTime::HasInstance()) << "the play-time clock is made by the start-up";
    // Allows up to ten deliveries and stops as soon as the start is done; an unset optional counts
    // as not initialised.
    for (int i = 0; i < 10 && !b->_isInitialized.value_or(false); ++i)
        DeliverNative();
    EXPECT_EQ(b->_isInitialized, std::optional<bool>(true));
    EXPECT_LT(runtime_->time().unscaledTime, 5.0) << "well within the age-signal time-out";
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_EQ(AdsStarts(), 1u);
    for (const char* line :
         {"开始GDPR/UMP初始化流程", "[UMP_ATT] runtime_mode=legacy_independent", "收到GDPR/UMP回调",
          "[UMP_ATT] action=skip_att reason=legacy_non_ios, continueSdkInit=true", "开始Age Signals流程",
          "Age Signals检测完成", "  - 共享状态: NOT_SHARED", "  - 年龄范围: NOT_SHARED",
          "  - 需要限制: False", "所有前置条件满足，开始初始化SDK",
          "[UMP_ATT] sdk_init_start consentCompleted=True, attCompleted=True, ageSignalsCompleted=True",
          "=== 开始SDK核心初始化 ===", "Analytics初始化完成", "Ads初始化完成",
          "=== SDK初始化完成 ===", "[UMP_ATT] sdk_init_complete success=true"}) {
        // A count of exactly one shows both that the stage was reached and that no stage ran
        // twice.
        EXPECT_EQ(log_.Count(line), 1u) << line;
    }
    // Compares positions in the log to fix the order: consent before age signals, age signals
    // before analytics, analytics before adverts.
    EXPECT_LT(LineOf("收到GDPR/UMP回调"), LineOf("开始Age Signals流程"));
    EXPECT_LT(LineOf("Age Signals检测完成"), LineOf("正在初始化Analytics..."));
    EXPECT_LT(LineOf("Analytics初始化完成"), LineOf("正在初始化Ads..."));
    // 70 s is past the 60 s limit, so a watchdog still counting would have logged its time-out by
    // now.
    StepFor(70.0f, 0.5f);
    EXPECT_EQ(AnalyticsStarts(), 1u) << "the watchdog stopped with the start";
    EXPECT_FALSE(log_.Contains("等待回调超时"));
}

TEST_F(KVSDKBundleBehaviourTest, GatesPassInOrderConsentThenTrackingThenAgeSignals) {
    ConsentSdk::QueueUpdateAnswer(HeldConsent());
    auto held = AgeSignalsNativeAnswer::Status(2);
    held.held = true;
    AgeSignalsNative::QueueAccessAnswer(held);
    // The longer time-out leaves room for the one-second wait below, so the age gate opens through
    // the released answer and not by running out of time.
    auto* b = Launch([](KVSDKBundleBehaviour& s) { s.ageSignalsTimeout = 30.0f; });
    StepFor(1.0f);
    EXPECT_FALSE(b->_consentCompleted);
    EXPECT_EQ(AgeSignalsNative::AccessRequestCount(), 0) << "no age request before consent";

    // The consent callback runs inside this call: the flags and the age request are checked next
    // without a frame in between.
    ConsentSdk::ReleaseHeld();
    EXPECT_TRUE(b->_consentCompleted);
    EXPECT_TRUE(b->_attCompleted) << "tracking passes at once";
    EXPECT_EQ(AgeSignalsNative::AccessRequestCount(), 1);
    EXPECT_FALSE(b->_ageSignalsCompleted);
    EXPECT_EQ(AnalyticsStarts(), 0u);

    AgeSignalsNative::ReleaseHeld();
    DeliverNative();
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_EQ(AdsStarts(), 1u);
}

TEST_F(KVSDKBundleBehaviourTest, WatchdogLogsEveryTenSecondsFrom30AndForcesTheStartAt60) {
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::NeverAnswers());
    auto* b = Launch();
    StepFor(29.9f);
    EXPECT_FALSE(log_.Contains("等待回调中..."));
    // Brings the total to 59.9 s. Waiting lines are due at 30, 40 and 50 s, which makes three, and
    // the forced start is still 0.1 s away.
    StepFor(30.0f);
    EXPECT_EQ(AnalyticsStarts(), 0u);
    EXPECT_EQ(
        log_.Count(
            "等待回调中... GDPR: False, ATT: False, AgeSignals: False, ATT状态: NotInitialized, 已等待: "),
        3u);
    EXPECT_TRUE(log_.Contains("已等待: 30.")) << "first line in the frame past 30 s";
    // Crossing 60 s produces the fourth waiting line, the time-out warning and the forced start
    // together.
    StepFor(0.2f);
    EXPECT_EQ(log_.Count("等待回调中..."), 4u) << "once in the frame past 60 s";
    EXPECT_TRUE(log_.Contains("等待回调超时(60秒)，执行强制初始化", engine::LogType::Warning));
    EXPECT_TRUE(
        log_.Contains("[UMP_ATT] flow_timeout consentCompleted=False, attCompleted=False, "
                      "attState=NotInitialized, continueSdkInit=true"));
    EXPECT_FALSE(log_.Contains("强制完成ATT流程")) << "tracking was never requesting";
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_EQ(AdsStarts(), 1u);
    // The forced start marks all three gates as passed, although none of them was answered.
    EXPECT_TRUE(b->_consentCompleted && b->_attCompleted && b->_ageSignalsCompleted);
}

TEST_F(KVSDKBundleBehaviourTest, ALongFrameAddsHalfASecondToTheWatchdog) {
    ConsentSdk::QueueUpdateAnswer(ConsentAnswer::NeverAnswers());
    auto* b = Launch();
    // A 3 s frame moves the counter by 0.5 s, so one long stall cannot use up the waiting time.
    // For the same reason the long waits in these tests use frames of 0.5 s, which still count in
    // full.
    Step(3.0f);
    EXPECT_FLOAT_EQ(b->curWaitCallBackTime, 0.5f);
}

TEST_F(KVSDKBundleBehaviourTest, ALateConsentAfterTheTimeOutStartsNothingTwice) {
    ConsentSdk::QueueUpdateAnswer(HeldConsent());
    Launch();
    // Takes the watchdog past its limit while consent is still held, so the services have already
    // been started by force when the answer arrives.
    StepFor(60.5f, 0.5f);
    ASSERT_EQ(AnalyticsStarts(), 1u);
    // A callback still subscribed would go on to the age request here and could lead to a second
    // start.
    ConsentSdk::ReleaseHeld();
    DeliverNative();
    StepFor(10.0f, 0.5f);
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_EQ(AdsStarts(), 1u);
    EXPECT_EQ(AgeSignalsNative::AccessRequestCount(), 0) << "the consent callback was unsubscribed";
}

TEST_F(KVSDKBundleBehaviourTest, TheConsentAnswerRestartsTheWatchdogForTheRemainingGates) {
    ConsentSdk::QueueUpdateAnswer(HeldConsent());
    AgeSignalsNative::QueueAccessAnswer(AgeSignalsNativeAnswer{AgeSignalsNativeAnswer::Kind::Never});
    // The age gate's own time-out is moved far out of reach, which leaves the watchdog as the one
    // thing that can end the wait.
    auto* b = Launch([](KVSDKBundleBehaviour& s) { s.ageSignalsTimeout = 1000.0f; });
    StepFor(50.0f, 0.5f);
    ConsentSdk::ReleaseHeld();
    // Consent arrives after 50 s and sets the counter back to zero. The limit is therefore met 60
    // s later, about 110 s after launch: 59.5 s is not enough, and the next half second is.
    EXPECT_FLOAT_EQ(b->curWaitCallBackTime, 0.0f);
    StepFor(59.5f, 0.5f);
    EXPECT_EQ(AnalyticsStarts(), 0u);
    StepFor(0.5f, 0.5f);
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_TRUE(log_.Contains("强制完成Age Signals流程", engine::LogType::Warning));
    EXPECT_EQ(AgeSignals::AgeSignalsMgr::Instance().LastError->errorCode, -200);
    // The forced age-signal completion passes the last gate itself; the time-out then finds the start done.
    EXPECT_TRUE(log_.Contains("所有前置条件满足，开始初始化SDK"));
    EXPECT_TRUE(log_.Contains("SDK已初始化，避免重复初始化", engine::LogType::Warning));
    // Two paths ask for the start in this frame, the last gate and the time-out, yet the adverts
    // are started once.
    EXPECT_EQ(AdsStarts(), 1u);
}

TEST_F(KVSDKBundleBehaviourTest, WithAgeSignalsOffTheServicesStartInTheConsentFrame) {
    ConsentSdk::QueueUpdateAnswer(HeldConsent());
    Launch([](KVSDKBundleBehaviour& s) { s.enableAgeSignals = false; });
    Step();
    EXPECT_EQ(AnalyticsStarts(), 0u);
    ConsentSdk::ReleaseHeld();
    // No frame runs between the release and this check, so with the age gate off the whole start
    // happens inside the consent callback.
    EXPECT_EQ(AnalyticsStarts(), 1u);
    EXPECT_EQ(AdsStarts(), 1u);
    EXPECT_TRUE(log_.Contains("Age Signals已禁用，直接跳过"));
    EXPECT_EQ(AgeSignalsNative::CreateCount(), 0);
}

TEST_F(KVSDKBundleBehaviourTest, ASecondStartUpObjectRemovesItself) {
    Launch();
    engine::GameObject* second = engine::GameObject::Create("KVSDKBundle2");
    second->AddComponent<KVSDKBundleBehaviour>();
    // Removal shows after a frame. The single initialisation line proves that the duplicate gave
    // up before starting anything.
    Step();
    EXPECT_TRUE(log_.Contains("检测到重复的KVSDKBundle实例，销毁当前对象", engine::LogType::Warning));
    EXPECT_EQ(engine::GameObject::Find("KVSDKBundle2"), nullptr);
    EXPECT_EQ(log_.Count("KVSDKBundle初始化开始"), 1u);
}

TEST_F(KVSDKBundleBehaviourTest, ANonRootObjectStopsTheLayer) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    // The parent is set before the component is added, since an active object wakes on
    // AddComponent and the root check happens then.
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<KVSDKBundleBehaviour>();
    EXPECT_TRUE(log_.Contains("has to be at the root level", engine::LogType::Error));
    EXPECT_EQ(ConsentSdk::UpdateCount(), 0) << "no gate was started";
    EXPECT_FALSE(log_.Contains("KVSDKBundle初始化开始"));
}

TEST_F(KVSDKBundleBehaviourTest, LocalSuffixIsDrawnOnceKeptForTheVersionAndRedrawnOnUpdate) {
    // The index counts from zero, and a blank entry is replaced by its position counted from one,
    // padded to two digits: index 1 gives "02" and index 10 gives "11". An entry with text, such
    // as "C", is used as it is.
    EXPECT_EQ(KVSDKBundleBehaviour::ResolveSuffix({"A", " ", "C"}, 1), "02");
    EXPECT_EQ(KVSDKBundleBehaviour::ResolveSuffix({"A", " ", "C"}, 2), "C");
    EXPECT_EQ(KVSDKBundleBehaviour::ResolveSuffix(std::vector<std::string>(12, ""), 10), "11");

    auto local = [] {
        auto s = std::make_shared<SDKBundleSettings>();
        // With automatic numbering off, the suffix is drawn from the manual list. Each run in this
        // test sets this up again before Launch, since the start-up uses it on waking.
        s->enableAutoBuildNumber = false;
        s->manualBuilds = {"A", "B"};
        SDKBundle::SetSDKSettings(s);
    };
    local();
    engine::Application::SetVersion("1.0.0");
    Launch();
    std::string first = SDKBundle::BuildSuffix();
    // The draw is random, so either entry is accepted here and the next run is compared with
    // whatever was drawn.
    EXPECT_TRUE(first == "A" || first == "B") << first;
    EXPECT_TRUE(log_.Contains("首次启动，随机选择后缀: " + first));
    EXPECT_TRUE(log_.Contains("已上报GA版本号: 1.0.0" + first));

    Restart();
    local();
    engine::Application::SetVersion("1.0.0");
    Launch();
    EXPECT_EQ(SDKBundle::BuildSuffix(), first);
    EXPECT_TRUE(log_.Contains("使用已保存的后缀: " + first));

    Restart();
    local();
    engine::Application::SetVersion("1.1.0");
    Launch();
    // The new draw may pick the same letter again, so the test checks the log and the stored
    // version instead of expecting a different suffix.
    EXPECT_TRUE(log_.Contains("检测到版本更新 (1.0.0 -> 1.1.0)，重新分配后缀"));
    EXPECT_EQ(SDKBundle::LocalABLastVersion(), "1.1.0");
    EXPECT_EQ(SDKBundle::FirstAppVersion(), "1.0.0") << "the first version never changes";
}

TEST_F(KVSDKBundleBehaviourTest, WhatTheLayerWroteSurvivesARestart) {
    engine::Application::SetVersion("2.3.4");
    Launch();
    for (int i = 0; i < 5; ++i)
        DeliverNative();
    Step(60.0f);  // one counted minute
    runtime_->SendApplicationQuit();
    // A frame of zero length follows the quit without adding any play time.
    Step(0.0f);
    engine::PlayerPrefs::Save();  // what the boot object does on quit
    Restart();

    EXPECT_EQ(SDKBundle::FirstAppVersion(), "2.3.4");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVSDKTime::COUNT_MINUTE_KEY), 1);
    // The first day is stored as a date at midnight; the exact moment of the first opening has its
    // own key.
    EXPECT_EQ(engine::PlayerPrefs::GetString(KVSDKTime::FIRST_TIME_KEY), "1/14/2024 12:00:00 AM");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(KVSDKTime::PRECISE_FIRST_OPEN_KEY));
    EXPECT_GE(std::stod(engine::PlayerPrefs::GetString(KVSDKTime::ACTIVE_PLAY_SECONDS_KEY)), 60.0);

    // The same version as before makes this a plain restart and not an update.
    engine::Application::SetVersion("2.3.4");
    auto* b = Launch();
    for (int i = 0; i < 5; ++i)
        DeliverNative();
    EXPECT_EQ(b->_isInitialized, std::optional<bool>(true));
    EXPECT_EQ(KVSDKTime::Instance()->CountMinutes(), 1) << "no second first start";
}

TEST_F(KVSDKBundleBehaviourTest, DeveloperOverlayShowsItsLinesOnATopCanvasAtTheirScreenRectangles) {
    auto settings = std::make_shared<SDKBundleSettings>();
    settings->enableFPS = true;
    settings->enableDevMode = true;
    SDKBundle::SetSDKSettings(settings);
    auto* b = Launch();
    for (int i = 0; i < 5; ++i)
        DeliverNative();  // the age check answers (not shared on the desktop)
    // Frames of 0.1 s give 10 frames per second at 100 ms each, which is the text expected of the
    // first line.
    StepFor(1.2f, 0.1f);  // whole frame-rate intervals of 0.1 s frames

    engine::GameObject* overlay = engine::GameObject::Find(KVSDKBundleBehaviour::kOverlayObjectName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, b->OverlayObject());
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), KVSDKBundleBehaviour::kOverlaySortingOrder);
    auto texts = overlay->GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text(), "FPS: 10.00 (100.00 ms)");
    EXPECT_EQ(texts[1]->text(), "Dev Test");
    EXPECT_EQ(texts[2]->text(), "Age: NOT_SHARED");
    EXPECT_EQ(texts[0]->fontSize(), 40);
    EXPECT_EQ(texts[0]->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(texts[0]->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(texts[0]->raycastTarget) << "the overlay never takes a tap from the game";

    // Rectangles are measured from the screen's top-left corner: x 40 and y 0, 60, 120 down from the top.
    const float top = static_cast<float>(engine::Application::screenHeight());
    // Each row holds the distance from the top, the width and the height. The lines start 60 apart
    // but are 100 high, so their rectangles overlap.
    const float expected[][3] = {{0.0f, 200.0f, 100.0f}, {60.0f, 200.0f, 100.0f}, {120.0f, 300.0f, 100.0f}};
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // Corners run from lower left through upper left to upper right, and y grows upwards. A
        // distance from the top is therefore subtracted from the screen height: the second line's
        // upper edge lies at top - 60.
        auto corners = static_cast<engine::RectTransform*>(texts[i]->transform())->GetWorldCorners();
        EXPECT_NEAR(corners[1].x, 40.0f, 0.01f);  // upper-left
        EXPECT_NEAR(corners[1].y, top - expected[i][0], 0.01f);
        EXPECT_NEAR(corners[2].x - corners[1].x, expected[i][1], 0.01f);  // width
        EXPECT_NEAR(corners[1].y - corners[0].y, expected[i][2], 0.01f);  // height
    }

    // Developer mode off: the age line goes; both switches off: the whole overlay hides.
    settings->enableDevMode = false;
    // The settings object is shared with the running layer and changed in place, so one frame is
    // enough for the overlay to follow the switch.
    Step();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(texts[2]->gameObject()->activeSelf());
    settings->enableFPS = false;
    Step();
    // The overlay is switched off and not destroyed, so the pointer found earlier can still be
    // used here.
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(KVSDKBundleBehaviourTest, NoOverlayIsMadeWithBothSwitchesOff) {
    // Launch runs on the fixture's settings, unlike the test above, which turns both switches on
    // first.
    auto* b = Launch();
    StepFor(1.0f);
    EXPECT_EQ(b->OverlayObject(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(KVSDKBundleBehaviour::kOverlayObjectName), nullptr);
}

}  // namespace
