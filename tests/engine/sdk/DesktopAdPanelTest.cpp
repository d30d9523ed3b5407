/*
 * Plays adverts on the desktop panel in simulated frames and checks the panel's texts, its
 * countdown and the order of the SDK events it causes. The fixture puts a tappable game screen
 * underneath and logs SDK events in `seen`, so a test can compare the whole sequence at once. A
 * typical test goes through ShowLoaded, which loads, waits and shows, then moves time with Frames
 * and ends the advert with TapClose. The SDK is static state shared between tests, so it is reset
 * before the handlers are added and again on destruction.
 */
#include "engine/sdk/DesktopAdPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/sdk/MaxSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UIService.h"

using engine::DesktopAdPanel;
using engine::MaxAdFormat;
using engine::MaxSdk;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game screen under the advert: an overlay canvas high in the game's layers with a full-screen button,
// and an SDK that records what it reports. The ad handler advances the SDK every frame; so does `Frame`.
class DesktopAdPanelTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime already exists when the first
    // game objects are created. The panel is installed last, after the screen and the event
    // handlers are in place.
    DesktopAdPanelTest() {
        MaxSdk::ResetForTests();
        engine::RegisterUiComponents();
        engine::UIService::Current();
        engine::GameObject* canvasGo = engine::GameObject::CreateWithTransform<engine::RectTransform>("Game");
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(300);
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* bg = engine::GameObject::CreateWithTransform<engine::RectTransform>("Tap");
        bg->transform()->SetParent(canvasGo->transform(), false);
        auto* rect = static_cast<engine::RectTransform*>(bg->transform());
        // Anchors from 0 to 1 with no extra size stretch the button over the whole canvas, so a
        // tap that gets past the panel anywhere lands on it and raises gameTaps.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        bg->AddComponent<engine::Image>();
        bg->AddComponent<engine::Button>()->onClick().AddListener([this] { ++gameTaps; });
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        auto& rv = MaxSdk::Rewarded();
        auto& in = MaxSdk::Interstitial();
        // Both formats get the same two handlers, and the prefix tells them apart in `seen`. The
        // tag is captured by value because the loop variable is gone by the time an event fires.
        for (auto* cb : {&rv, &in}) {
            const char* tag = cb == &rv ? "rv:" : "in:";
            cb->OnAdDisplayedEvent.Add([this, tag](std::string, engine::MaxAdInfoPtr) {
                seen.push_back(std::string(tag) + "displayed");
            });
            cb->OnAdHiddenEvent.Add([this, tag](std::string, engine::MaxAdInfoPtr) {
                seen.push_back(std::string(tag) + "hidden");
            });
        }
        rv.OnAdReceivedRewardEvent.Add(
            [this](std::string, engine::MaxReward, engine::MaxAdInfoPtr) { seen.push_back("rv:reward"); });
        DesktopAdPanel::Install();
    }
    // The body runs before the members are destroyed, so `seen` and the runtime are still alive
    // during this reset.
    ~DesktopAdPanelTest() override { MaxSdk::ResetForTests(); }

    // Steps the runtime first, so that the delta read afterwards belongs to this frame. The SDK
    // gets the unscaled delta and therefore keeps moving when the time scale is zero.
    void Frame(float dt = kFrame) {
        rt.Step(dt);
        MaxSdk::Advance(engine::Time::unscaledDeltaTime());
    }
    // Rounds to the nearest whole number of frames: 2.0 s gives 120.5, cut to 120 frames, and 5.05
    // s gives 303. Without the added half, a quotient just under a whole number would lose a
    // frame.
    void Frames(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            Frame();
    }

    // Returns the panel that is open straight after the show call, with no frame in between, or
    // null when the show opened none. The two seconds give an unscripted load time to fill.
    DesktopAdPanel* ShowLoaded(MaxAdFormat format, const std::string& unit) {
        if (format == MaxAdFormat::Rewarded) {
            MaxSdk::LoadRewardedAd(unit);
        } else {
            MaxSdk::LoadInterstitial(unit);
        }
        Frames(2.0f);
        if (format == MaxAdFormat::Rewarded) {
            MaxSdk::ShowRewardedAd(unit, "Spin");
        } else {
            MaxSdk::ShowInterstitial(unit, "Spin");
        }
        return DesktopAdPanel::Current();
    }

    // Taps the middle of the panel's close button through the event system, as a player would.
    void TapClose(DesktopAdPanel* panel) {
        // Layout is brought up to date first, as the corners would otherwise be read from a
        // rectangle that may not have been placed yet.
        engine::Canvas::ForceUpdateCanvases();
        auto corners = static_cast<engine::RectTransform*>(panel->closeButton()->gameObject()->transform())
                           ->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (140, 240) would give (120, 220).
        engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Press and release are fed in separate frames so that the event system processes one
        // after the other and sees a full click.
        engine::Input::FeedTouchDown(0, centre);
        Frame();
        engine::Input::FeedTouchUp(0);
        Frame();
    }

    // Declared before the runtime, so it is built first and destroyed last and also covers log
    // lines from the runtime's own start and end.
    engine::LogCapture log;
    engine::Runtime rt;
    std::vector<std::string> seen;
    int gameTaps = 0;
};

}  // namespace

TEST_F(DesktopAdPanelTest, ShowOpensTopMostPanelWithTitleAndCountdown) {
    DesktopAdPanel* panel = ShowLoaded(MaxAdFormat::Rewarded, "rv-unit");
    ASSERT_NE(panel, nullptr);
    auto* canvas = panel->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder(), 300);
    EXPECT_EQ(panel->titleText()->text(), "Advert");
    EXPECT_EQ(panel->subtitleText()->text(), "Rewarded / rv-unit");
    EXPECT_EQ(panel->countdownText()->text(), "5");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed"}));
    Frames(2.0f);
    // One frame and then 120 more make about 2.02 s, which leaves 2.98 s. The text shows 3, so the
    // countdown rounds up to whole seconds.
    EXPECT_EQ(panel->countdownText()->text(), "3");
    EXPECT_NEAR(panel->secondsLeft(), 2.98, 0.02);
}

TEST_F(DesktopAdPanelTest, CountdownRunsOnRealTimeWhileTheGameIsPaused) {
    // The scale is zero before the load as well, so the fill, the countdown and the reward must
    // all run on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    DesktopAdPanel* panel = ShowLoaded(MaxAdFormat::Rewarded, "rv");
    ASSERT_NE(panel, nullptr);
    // 303 frames pass the five-second mark by three, which leaves room for rounding in the summed
    // frame times.
    Frames(5.05f);
    EXPECT_TRUE(panel->watchedToEnd());
    EXPECT_EQ(panel->countdownText()->text(), "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed", "rv:reward"}));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DesktopAdPanelTest, EarlyCloseGrantsNothingAndTheTapStaysOffTheGame) {
    DesktopAdPanel* panel = ShowLoaded(MaxAdFormat::Rewarded, "rv");
    ASSERT_NE(panel, nullptr);
    Frames(2.0f);
    TapClose(panel);
    EXPECT_EQ(gameTaps, 0);
    // The close came after about 2 s of a 5 s countdown. Waiting six seconds more would bring out
    // a late reward if the closed advert were still counting.
    Frames(6.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed", "rv:hidden"}));
    EXPECT_EQ(DesktopAdPanel::Current(), nullptr);
    // Current() being null shows only that the panel is no longer the current one; the search
    // shows that no panel object is left behind either.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DesktopAdPanel>().empty());
}

TEST_F(DesktopAdPanelTest, WatchedToTheEndGrantsOnceThenCloseHides) {
    DesktopAdPanel* panel = ShowLoaded(MaxAdFormat::Rewarded, "rv");
    ASSERT_NE(panel, nullptr);
    Frames(8.0f);  // the advert waits for the close button after the countdown
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed", "rv:reward"}));
    ASSERT_EQ(DesktopAdPanel::Current(), panel);
    TapClose(panel);
    Frames(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed", "rv:reward", "rv:hidden"}));
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DesktopAdPanel>().empty());
}

TEST_F(DesktopAdPanelTest, InterstitialWatchedToTheEndGrantsNothing) {
    DesktopAdPanel* panel = ShowLoaded(MaxAdFormat::Interstitial, "in-unit");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->subtitleText()->text(), "Interstitial / in-unit");
    Frames(6.0f);
    EXPECT_TRUE(panel->watchedToEnd());
    TapClose(panel);
    Frames(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"in:displayed", "in:hidden"}));
}

TEST_F(DesktopAdPanelTest, ScriptedShowsAndUnreadyUnitsOpenNoPanel) {
    // A scripted show plays itself out without a panel. Here it runs for one second, so 1.5 s is
    // enough for the reward and the hidden event to arrive with no tap.
    MaxSdk::QueueShow(MaxAdFormat::Rewarded, engine::MaxShowScript::Watched(1.0));
    EXPECT_EQ(ShowLoaded(MaxAdFormat::Rewarded, "rv"), nullptr);
    Frames(1.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"rv:displayed", "rv:reward", "rv:hidden"}));
    MaxSdk::ShowRewardedAd("nothing-loaded");
    Frame();
    EXPECT_EQ(DesktopAdPanel::Current(), nullptr);
}
