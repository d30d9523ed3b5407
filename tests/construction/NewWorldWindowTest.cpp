/*
 * Opens the window that sells the next world and checks its price display, its go button and its
 * two close buttons against the wallet. A press on go takes the coins at once, while the NextWorld
 * message, the change of world and the closing of the window follow some frames later under a
 * screen mask. The tests therefore check the coins right after a press and the rest after stepping
 * time.
 */
#include <gtest/gtest.h>

#include "construction/NewWorldWindow.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class NewWorldWindowTest : public ConstructionFixture {
protected:
    void SetUp() override {
        Boot();
        game.workers.reset();
    }
    // A missing window is only recorded as a failure here and null is still returned, so a caller
    // that must not go on needs its own check.
    NewWorldWindow* Open() {
        WindowMgr::Instance().OpenWindow<NewWorldWindow>();
        NewWorldWindow* w = NewWorldWindow::Instance();
        EXPECT_NE(w, nullptr);
        return w;
    }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen("NewWorldWindow"); }
    void Seconds(float s) {
        // The small margin absorbs rounding in the repeated 0.1 additions, so 0.5 s is 5 frames
        // and not sometimes 6.
        for (float t = 0.0f; t < s - 1e-4f; t += 0.1f)
            game.Frame(0.1f);
    }
    static float Coins() { return CurrencyMgr::Instance().Coin(); }
};

TEST_F(NewWorldWindowTest, PriceBoundaryDecidesLookAndGo) {
    struct Case {
        float coins;
        bool affordable;
    };
    // One coin below the price and exactly the price. Both are under 2^24, where a float still
    // holds each whole number, so the comparison is exact.
    for (Case c : {Case{9999999.0f, false}, Case{10000000.0f, true}}) {
        SCOPED_TRACE(c.coins);
        // Each case needs an empty wallet and world 1, so everything is rebuilt: workers go before
        // the runtime, then the singletons are reset, and the saves are cleared before Boot reads
        // them.
        game.workers.reset();
        runtime.reset();
        SingletonRegistry::ResetAllForTests();
        runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
        LocalSave::DeleteAll();
        Boot();
        Counter next(SendType::NextWorld);
        GiveCoins(c.coins);
        NewWorldWindow* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->CoinCost, 10000000.0f);
        EXPECT_EQ(w->txtWorldCoin->text(), "10M");
        EXPECT_EQ(w->transInactive->activeSelf(), !c.affordable);
        const engine::Color want = c.affordable ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
        // Green tells white from red; the red channel is 1 in both.
        EXPECT_EQ(w->txtWorldCoin->color().g, want.g);
        EXPECT_EQ(w->txtWorldCoin->color().r, want.r);

        w->btnGo->Press();
        EXPECT_FLOAT_EQ(Coins(), c.affordable ? 0.0f : c.coins);  // paid at once, before the mask covers
        EXPECT_EQ(next.count, 0);
        Seconds(5.0f);
        EXPECT_EQ(next.count, c.affordable ? 1 : 0);
        EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), c.affordable ? 2 : 1);
        EXPECT_EQ(IsOpen(), !c.affordable);  // closed under the mask after NextWorld
    }
}

TEST_F(NewWorldWindowTest, GoIsAcceptedOncePerOpening) {
    Counter next(SendType::NextWorld);
    // Enough for three purchases, so the extra presses are refused because one was already
    // accepted, not for lack of coins.
    GiveCoins(30000000.0f);
    NewWorldWindow* w = Open();
    w->btnGo->Press();
    w->btnGo->Press();
    Seconds(0.5f);
    w->btnGo->Press();  // while the mask closes over the screen
    EXPECT_FLOAT_EQ(Coins(), 20000000.0f);
    Seconds(5.0f);
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 2);

    // The next opening takes one press again (the new world's wallet starts at 0).
    GiveCoins(10000000.0f);
    w = Open();
    w->btnGo->Press();
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    Seconds(5.0f);
    EXPECT_EQ(next.count, 2);
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), 3);
}

TEST_F(NewWorldWindowTest, CoinsArrivingWhileOpenLiftTheCoverAndBothCloseButtonsClose) {
    GiveCoins(9999999.0f);
    NewWorldWindow* w = Open();
    EXPECT_TRUE(w->transInactive->activeSelf());
    // This brings the wallet to exactly 10000000, and the open window must react without being
    // reopened.
    GiveCoins(1.0f);
    EXPECT_FALSE(w->transInactive->activeSelf());
    EXPECT_EQ(w->txtWorldCoin->color().g, 1.0f);

    for (engine::Button* close : {w->btnClose.Get(), w->btnBackClose.Get()}) {
        w = Open();
        ASSERT_TRUE(IsOpen());
        close->Press();
        EXPECT_FALSE(IsOpen());
        Seconds(1.0f);
    }
    // Closed, the window no longer follows the wallet.
    GiveCoins(-5.0f);
    EXPECT_FALSE(w->transInactive->activeSelf());
}

}  // namespace
