/*
 * Opens the upgrade window over a booted game and checks that its rows mirror the upgrade manager.
 * Rows stand in the order of GetAllUpgradeInfo, so tests pick them by index: 0 is worker speed, 1
 * worker capacity, 2 researcher income. An open window learns of changes through messages such as
 * CoinChange and UpgradeComplete; a level set directly shows only after such a message or when the
 * window is opened again. Tests that close the window let a second of frames pass before reopening
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <optional>
#include "framework/AcNumMgr.h"
#include "framework/LocalSave.h"
#include "framework/WindowMgr.h"
#include "research/ResearcherMgr.h"
#include "research/UpgradeMgr.h"
#include "research/UpgradeWindow.h"
#include "tests/research/ResearchFixture.h"
#include "workers/WorkerMgr.h"

namespace {

class UpgradeWindowTest : public ResearchFixture {
protected:
    UpgradeWindow* Open() {
        WindowMgr::Instance().OpenWindow<UpgradeWindow>();
        return UpgradeWindow::Instance();
    }
    static bool IsOpen() { return WindowMgr::Instance().IsOpen("UpgradeWindow"); }
    void Seconds(float s) {
        // The margin of 1e-4 keeps rounding in the summed steps from adding a frame: 1.0 s is ten
        // steps of 0.1.
        for (float t = 0.0f; t < s - 1e-4f; t += 0.1f)
            runtime->Step(0.1f);
    }
    static UpgradeInfo& Info(UpgradeType type) { return *UpgradeMgr::Instance().GetUpgradeInfoByType(type); }
    // A missing row throws here instead of reading past the end of the list.
    static UpgradeItemView& Row(UpgradeWindow* w, size_t i) { return *w->m_UpgradeItemList.at(i); }
    // Looks at the object's own flag and not at its parents, so an overlay can still be read while
    // the window is closed.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static float Coins() { return CurrencyMgr::Instance().Coin(); }
};

TEST_F(UpgradeWindowTest, EveryUpgradeHasARowInTableOrderWithItsTexts) {
    Boot();
    // Goes straight to the store, and the restart then loads it: row 1 has to show level 3 and its
    // capacity, 12.
    LocalSave::SetInt("UPGRADE_KEY_WorkerCapacity_LEVEL", 3);
    Restart();
    UpgradeWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(log.Contains("no child"));
    EXPECT_EQ(log.CountOf(engine::LogType::Error), 0u);
    // The template has to stay hidden, or it would stand in the list as an extra row.
    EXPECT_FALSE(w->itemTemplate->activeSelf());
    const auto& upgrades = UpgradeMgr::Instance().GetAllUpgradeInfo();
    ASSERT_EQ(w->m_UpgradeItemList.size(), upgrades.size());
    for (size_t i = 0; i < upgrades.size(); ++i) {
        const UpgradeInfo& info = *upgrades[i];
        UpgradeItemView& row = Row(w, i);
        SCOPED_TRACE(info.m_Name);
        EXPECT_EQ(row.m_UpgradeInfo, &info);
        EXPECT_TRUE(row.gameObject->activeSelf());
        EXPECT_EQ(row.transform->parent(), w->m_ContentRect.Get());
        EXPECT_EQ(row.m_TxtTitle->text(), info.m_Name);
        EXPECT_EQ(row.m_TxtDesc->text(), info.m_Description);
        EXPECT_EQ(row.m_TxtLevel->text(), std::to_string(info.Level()));
        EXPECT_EQ(row.m_TxtCost->text(),
                  AcNumMgr::ACNum(static_cast<double>(info.GetCurrentCost()), AcNumCdt::Auto, 3));
        ASSERT_TRUE(row.m_ImgIcon);
        EXPECT_EQ(row.m_ImgIcon->sprite(), info.m_IconName);
    }
    EXPECT_EQ(Row(w, 1).m_TxtLevel->text(), "3");
    EXPECT_EQ(Row(w, 1).m_TxtValue->text(), "12");
    EXPECT_EQ(Row(w, 0).m_TxtValue->text(), "1");
    EXPECT_EQ(Row(w, 0).m_TxtCost->text(), "500");
    EXPECT_FALSE(log.Contains("Sprite is null"));
}

// The buy button of a row: the overlay exactly while the price cannot be paid, taps only while it can, and
// at the maximum the marker (which covers the button) and no taps at all; the overlay is left as it was.
TEST_F(UpgradeWindowTest, TheBuyButtonFollowsThePriceTheWalletAndTheMaximum) {
    Boot();
    struct Case {
        const char* what;
        int32_t level;
        float coinsOverPrice;
        // Left empty where the overlay is not checked: at the maximum a redraw does not touch it,
        // so its state comes from the case before.
        std::optional<bool> overlay;
        bool interactable;
        bool max;
    };
    const Case cases[] = {
        {"one coin short", 1, -1.0f, true, false, false},
        {"the exact price", 1, 0.0f, false, true, false},
        {"plenty", 5, 1e6f, false, true, false},
        {"one below the maximum, short", 9, -1.0f, true, false, false},
        {"at the maximum, rich", 10, 1e9f, std::nullopt, false, true},
    };
    UpgradeInfo& info = Info(UpgradeType::ResearcherIncome);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info.SetLevel(c.level);
        // GiveCoins adds to the wallet, so the coins of the case before must go first. The next
        // line then sets the price plus the difference, never below 0: at level 1 and a difference
        // of -1 the wallet is one coin short.
        GiveCoins(-Coins());
        GiveCoins(std::max(0.0f, info.GetCurrentCost() + c.coinsOverPrice));
        UpgradeWindow* w = Open();
        UpgradeItemView& row = Row(w, 2);
        ASSERT_EQ(row.m_UpgradeInfo, &info);
        if (c.overlay) {
            EXPECT_EQ(Shown(row.m_transUnactive), *c.overlay);
        }
        EXPECT_EQ(row.m_BtnUpgrade->interactable(), c.interactable);
        EXPECT_EQ(Shown(row.m_transMax), c.max);
        const int32_t before = info.Level();
        // Pressed even when the button is disabled; the level must then stay where it was.
        row.m_BtnUpgrade->Press();
        EXPECT_EQ(info.Level(), c.interactable ? before + 1 : before);
        WindowMgr::Instance().CloseWindow<UpgradeWindow>();
        Seconds(1.0f);
    }
}

TEST_F(UpgradeWindowTest, CoinsArrivingWhileOpenLiftTheOverlayAndAPurchaseRedrawsTheRow) {
    Boot();
    UpgradeInfo& speed = Info(UpgradeType::WorkerSpeed);
    const float price = speed.GetCurrentCost();
    GiveCoins(price - 1.0f);
    UpgradeWindow* w = Open();
    UpgradeItemView& row = Row(w, 0);
    EXPECT_TRUE(Shown(row.m_transUnactive));
    EXPECT_FALSE(row.m_BtnUpgrade->interactable());
    GiveCoins(1.0f);  // CoinChange redraws every row
    EXPECT_FALSE(Shown(row.m_transUnactive));
    EXPECT_TRUE(row.m_BtnUpgrade->interactable());

    // Created after the coins were given, so it holds only what the press causes: the click sound,
    // then the payment, then the completed upgrade.
    Journal order({SendType::PlaySound, SendType::CoinChange, SendType::UpgradeComplete});
    row.m_BtnUpgrade->Press();
    EXPECT_EQ(order.sent,
              (std::vector<SendType>{SendType::PlaySound, SendType::CoinChange, SendType::UpgradeComplete}));
    EXPECT_EQ(speed.Level(), 2);
    EXPECT_EQ(row.m_TxtLevel->text(), "2");
    EXPECT_EQ(row.m_TxtValue->text(), "1.08");
    // The row now shows the price of the level held, GetCost(2), which is what level 3 will cost.
    EXPECT_EQ(row.m_TxtCost->text(),
              AcNumMgr::ACNum(static_cast<double>(speed.GetCost(2)), AcNumCdt::Auto, 3));
    EXPECT_TRUE(Shown(row.m_transUnactive));  // the wallet is empty again
}

TEST_F(UpgradeWindowTest, OnlyAnUpgradeArgumentRedrawsOnUpgradeComplete) {
    Boot();
    UpgradeWindow* w = Open();
    UpgradeInfo& capacity = Info(UpgradeType::WorkerCapacity);
    capacity.SetLevel(4);  // changed behind the window's back
    // Neither a bare number nor a message without arguments may redraw: the row still shows 1
    // although the level is already 4.
    Send::SendMsg(SendType::UpgradeComplete, 4);
    Send::SendMsg(SendType::UpgradeComplete);
    EXPECT_EQ(Row(w, 1).m_TxtLevel->text(), "1");
    // The same message with a boxed UpgradeInfo pointer does redraw the row, and the level set
    // earlier appears.
    Send::SendMsg(SendType::UpgradeComplete, engine::Arg::Box(&capacity, "UpgradeInfo"));
    EXPECT_EQ(Row(w, 1).m_TxtLevel->text(), "4");
}

TEST_F(UpgradeWindowTest, CountersShowTheLastCountsAndFollowTheirMessages) {
    Boot();
    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    // Sent before the window is opened, so opening it has to fetch the last counts and cannot wait
    // for the next message. The worker count below is set without any message at all.
    Send::SendMsg(SendType::RefreshResearcherCount);
    WorkerMgr::Instance().SetCanUseViewCount(3);
    UpgradeWindow* w = Open();
    EXPECT_EQ(w->txtResearcherCount->text(), "2");
    EXPECT_EQ(w->txtWorkerCount->text(), "3");

    ResearcherMgr::Instance().CreateResearcherAtPosition({});
    Send::SendMsg(SendType::RefreshResearcherCount);
    EXPECT_EQ(w->txtResearcherCount->text(), "3");
    WorkerMgr::Instance().SetCanUseViewCount(7);
    Send::SendMsg(SendType::RefreshWorkerCount);
    EXPECT_EQ(w->txtWorkerCount->text(), "7");
}

TEST_F(UpgradeWindowTest, BothCloseButtonsCloseAndAClosedWindowStopsFollowing) {
    Boot();
    UpgradeWindow* w = nullptr;
    for (bool background : {false, true}) {
        SCOPED_TRACE(background);
        w = Open();
        ASSERT_TRUE(IsOpen());
        (background ? w->m_BtnBgClose : w->m_BtnClose)->Press();
        EXPECT_FALSE(IsOpen());
        Seconds(1.0f);
    }
    // The closed window keeps its rows, so they can still be read through w. The overlay is on
    // because the wallet was short at the last redraw.
    UpgradeItemView& row = Row(w, 0);
    EXPECT_TRUE(Shown(row.m_transUnactive));
    GiveCoins(1e6f);
    EXPECT_TRUE(Shown(row.m_transUnactive));  // not redrawn while closed
    // Reopened, the same rows serve again.
    const UpgradeItemView* first = &Row(Open(), 0);
    EXPECT_EQ(first, &row);
    EXPECT_EQ(w->m_UpgradeItemList.size(), UpgradeMgr::Instance().GetAllUpgradeInfo().size());
    // Opening redraws the rows, so the million coins that arrived while the window was closed
    // count now.
    EXPECT_FALSE(Shown(row.m_transUnactive));
}

}  // namespace
