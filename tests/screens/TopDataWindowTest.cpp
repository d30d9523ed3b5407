/*
 * Boots the game for each test and checks the top bar through its single instance: the coin and
 * diamond texts against the wallet, and the icons that fly on ShowFlyCoin. Texts and icons are
 * checked right after the call that changes them, so frames are stepped only to let icons land. A
 * closed bar does neither, and reopening redraws the texts.
 */
#include "screens/TopDataWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "construction/CurrencyMgr.h"
#include "engine/core/Object.h"
#include "framework/FxCoinProxy.h"
#include "framework/Send.h"
#include "framework/WindowMgr.h"
#include "tests/support/GameFixture.h"

namespace {

class TopDataWindowTest : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    static TopDataWindow& Bar() { return *TopDataWindow::Instance(); }
    // The icons of the coins now flying, by sprite.
    static std::map<std::string, int> Flying() {
        // Keyed by sprite name, so a wrong icon shows up as an extra key; a proxy without an image
        // is not counted.
        std::map<std::string, int> icons;
        for (FxCoinProxy* fx : engine::Object::FindObjectsOfType<FxCoinProxy>())
            if (fx->imgCoin) icons[fx->imgCoin->sprite()] += 1;
        return icons;
    }
};

TEST_F(TopDataWindowTest, CountersFollowTheWalletWhileOpenAndCatchUpWhenReopened) {
    EXPECT_EQ(Bar().txtCoin->text(), "0");
    EXPECT_EQ(Bar().txtDiamond->text(), "0");
    struct Case {
        float coins;  // the wallet's totals
        float diamonds;
        const char* coinText;
        const char* diamondText;
    };
    for (Case c : {Case{999, 7, "999", "7"}, Case{15000, 1200, "15K", "1.2K"}, Case{500, 14, "500", "14"}}) {
        SCOPED_TRACE(c.coinText);
        // Adds the gap to the wanted total, which can be negative: from 15000 coins to 500 it adds
        // -14500.
        CurrencyMgr::Instance().AddCoin(c.coins - CurrencyMgr::Instance().Coin());
        CurrencyMgr::Instance().AddDiamond(c.diamonds - CurrencyMgr::Instance().Diamond());
        EXPECT_EQ(Bar().txtCoin->text(), c.coinText);
        EXPECT_EQ(Bar().txtDiamond->text(), c.diamondText);
    }
    // The counters read the wallet, whatever total a message carries.
    Send::SendMsg(SendType::CoinChange, 5.0f);
    EXPECT_EQ(Bar().txtCoin->text(), "500");

    WindowMgr::Instance().CloseWindow<TopDataWindow>();
    CurrencyMgr::Instance().AddCoin(1);
    CurrencyMgr::Instance().AddDiamond(1);
    EXPECT_EQ(Bar().txtCoin->text(), "500") << "closed: not redrawn";
    WindowMgr::Instance().OpenWindow<TopDataWindow>();
    EXPECT_EQ(Bar().txtCoin->text(), "501");
    EXPECT_EQ(Bar().txtDiamond->text(), "15");
}

TEST_F(TopDataWindowTest, EveryGrantedResourceFliesFiveIconsOfItsKind) {
    for (ResourceType r : {ResourceType::Alloy, ResourceType::Chip, ResourceType::EnergyBar})
        Send::SendMsg(SendType::ShowFlyCoin, r);
    EXPECT_EQ(Flying(), (std::map<std::string, int>{{"Alloy_w1", 5}, {"Chip_w1", 5}, {"EnergyBar_w1", 5}}));
    runtime->StepFrames(200, 0.05f);
    EXPECT_TRUE(Flying().empty()) << "every icon arrived and went back to the pool";

    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Gold);
    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Diamond);
    // The map below must hold gold and diamond alone, so the value 9 flies nothing.
    Send::SendMsg(SendType::ShowFlyCoin, engine::Arg::Enum(9, "ResourceType", "9"));
    EXPECT_EQ(Flying(), (std::map<std::string, int>{{"money44", 5}, {"Diamond00", 5}}));

    // The ten icons land first (200 frames of 0.05 are 10 seconds), so the empty map after closing
    // speaks only for the message sent to the closed bar.
    runtime->StepFrames(200, 0.05f);
    WindowMgr::Instance().CloseWindow<TopDataWindow>();
    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Gold);
    EXPECT_TRUE(Flying().empty()) << "a closed bar plays nothing";
}

}  // namespace
