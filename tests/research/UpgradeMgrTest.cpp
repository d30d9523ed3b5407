/*
 * Runs the upgrade manager inside a booted game and checks what a purchase, a restart and a world
 * change do to the wallet, the saved levels and the messages sent. Tests set up counters and
 * journals before the action, act through calls such as Upgrade or ChangeWorld, then compare what
 * was recorded. Levels live in LocalSave, so Restart carries them over, while ChangeWorld puts
 * them back to 1. Some tests write saved keys or table cells first, to see how odd values are
 * read. The last fixture loads only the reference tables and checks the shipped numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/LocalSave.h"
#include "research/RefUpgrade.h"
#include "research/RefUpgradeLevelCost.h"
#include "research/RefUpgradeLevelStatus.h"
#include "research/UpgradeMgr.h"
#include "tests/research/ResearchFixture.h"

namespace {

class UpgradeMgrTest : public ResearchFixture {
protected:
    static UpgradeMgr& Upgrades() { return UpgradeMgr::Instance(); }
    // Dereferences the lookup unchecked, so pass only a type that has an upgrade; for an unknown
    // one the lookup returns null.
    static UpgradeInfo& Info(UpgradeType type) { return *Upgrades().GetUpgradeInfoByType(type); }
    static float Coins() { return CurrencyMgr::Instance().Coin(); }

    // (world id, type, level) of an UpgradeLvInit or UpgradeLvUp message.
    struct Announced {
        int32_t world;
        UpgradeType type;
        int32_t level;
        // Memberwise equality lets EXPECT_EQ compare whole lists of announcements at once.
        bool operator==(const Announced&) const = default;
    };
    // Keeps the recorded order, so comparing the result with a list also checks the sequence. The
    // arguments are read without a check: the counter must hold only messages that carry a world
    // id, an UpgradeType and a level, in that order.
    static std::vector<Announced> Announcements(const Counter& counter) {
        std::vector<Announced> out;
        for (const MsgArgs& a : counter.all)
            out.push_back({*a[0].TryGet<int32_t>(), *a[1].TryGet<UpgradeType>(), *a[2].TryGet<int32_t>()});
        return out;
    }
    // The order of the four entries matters, because the list is compared element by element with
    // the announcements as they were sent.
    static std::vector<Announced> EveryUpgradeAt(int32_t world, int32_t level) {
        return {{world, UpgradeType::WorkerSpeed, level},
                {world, UpgradeType::WorkerCapacity, level},
                {world, UpgradeType::ResearcherIncome, level},
                {world, UpgradeType::ResearcherSpeed, level}};
    }
};

struct EffectCase {
    UpgradeType type;
    SendType effect;
};
// Pairs each upgrade with the one effect message its purchase must send. The purchase test listens
// to all four effects, so a wrong or extra effect shows up as a different sequence.
const EffectCase kEffects[] = {
    {UpgradeType::WorkerSpeed, SendType::ApplyWorkerSpeedUpgrade},
    {UpgradeType::WorkerCapacity, SendType::ApplyWorkerCapacityUpgrade},
    {UpgradeType::ResearcherIncome, SendType::ApplyResearcherIncomeUpgrade},
    {UpgradeType::ResearcherSpeed, SendType::ApplyResearcherSpeedUpgrade},
};

TEST_F(UpgradeMgrTest, BuyingALevelPaysTheHeldLevelsPriceAndAnnouncesInOrder) {
    Boot();
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        UpgradeInfo& info = Info(c.type);
        // GetCost takes the level held, not the level bought: going from 1 to 2 costs GetCost(1).
        const float price = info.GetCost(1);
        ASSERT_GT(price, 0.0f);
        GiveCoins(price + 5.0f);
        // Created after GiveCoins, so the single CoinChange in the journal is the payment and not
        // the gift.
        Journal order({SendType::CoinChange, SendType::UpgradeLvUp, SendType::ApplyWorkerSpeedUpgrade,
                       SendType::ApplyWorkerCapacityUpgrade, SendType::ApplyResearcherIncomeUpgrade,
                       SendType::ApplyResearcherSpeedUpgrade, SendType::UpgradeComplete});
        Counter up(SendType::UpgradeLvUp);
        Counter effect(c.effect);
        Counter complete(SendType::UpgradeComplete);

        ASSERT_TRUE(Upgrades().Upgrade(c.type));
        EXPECT_EQ(order.sent, (std::vector<SendType>{SendType::CoinChange, SendType::UpgradeLvUp, c.effect,
                                                     SendType::UpgradeComplete}));
        EXPECT_FLOAT_EQ(Coins(), 5.0f);
        EXPECT_EQ(info.Level(), 2);
        // The default of 0 differs from the expected 2, so this passes only if the purchase itself
        // wrote the level to the store.
        EXPECT_EQ(LocalSave::GetInt(info.GetSaveKey("LEVEL"), 0), 2);
        EXPECT_EQ(Announcements(up), (std::vector<Announced>{{1, c.type, 2}}));
        ASSERT_EQ(effect.count, 1);
        const float level2 = RefUpgradeLevelStatus::cacheMap.Find(2)->DicFacilityLevelData.at(c.type);
        // The capacity message carries an int32_t and the other three a float, so the argument has
        // to be read with the matching type.
        if (c.type == UpgradeType::WorkerCapacity) {
            EXPECT_EQ(effect.all[0][0].TryGet<int32_t>(), static_cast<int32_t>(level2));
        } else {
            EXPECT_EQ(effect.all[0][0].TryGet<float>(), level2);
        }
        EXPECT_FLOAT_EQ(Upgrades().GetCurrentUpgradeValue(c.type), level2);
        ASSERT_EQ(complete.count, 1);
        // The message carries the address of the manager's own UpgradeInfo, not of a copy.
        EXPECT_EQ(complete.all[0][0].TryGet<UpgradeInfo*>(), &info);
        // Empties the wallet, so the next case again ends with exactly 5 coins left over.
        GiveCoins(-Coins());
    }
}

TEST_F(UpgradeMgrTest, ThePriceIsEnoughAndOneCoinLessIsNot) {
    Boot();
    // The worker speed is the cheapest upgrade, so below its price nothing at all can be bought.
    UpgradeInfo& info = Info(UpgradeType::WorkerSpeed);
    const float price = info.GetCurrentCost();
    for (const auto& other : Upgrades().GetAllUpgradeInfo())
        ASSERT_GE(other->GetCurrentCost(), price);
    // With a price of 500 the wallet now holds 499, the two figures the refusal log must quote.
    GiveCoins(price - 1.0f);
    EXPECT_FALSE(info.CanUpgrade(Coins()));
    EXPECT_FALSE(Upgrades().CanUpgrade());
    Counter complete(SendType::UpgradeComplete);
    Counter coins(SendType::CoinChange);
    EXPECT_FALSE(Upgrades().Upgrade(UpgradeType::WorkerSpeed));
    // Both counters start after the coins were given, so a sum of 0 means the refusal neither took
    // coins nor reported a completed upgrade.
    EXPECT_EQ(complete.count + coins.count, 0);
    EXPECT_EQ(info.Level(), 1);
    EXPECT_FLOAT_EQ(Coins(), price - 1.0f);
    EXPECT_TRUE(
        log.Contains("升级失败：等级已满或金币不足，当前等级:1，最大等级:10，需要金币:500，当前金币:499",
                     engine::LogType::Log));

    // The 500th coin makes the purchase possible: the price may equal the wallet, and paying it
    // leaves exactly 0.
    GiveCoins(1.0f);
    EXPECT_TRUE(info.CanUpgrade(Coins()));
    EXPECT_TRUE(Upgrades().CanUpgrade());
    EXPECT_TRUE(Upgrades().Upgrade(UpgradeType::WorkerSpeed));
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_FALSE(Upgrades().CanUpgrade());
}

TEST_F(UpgradeMgrTest, AtTheMaximumNothingMoves) {
    Boot();
    UpgradeInfo& info = Info(UpgradeType::WorkerSpeed);
    info.SetLevel(info.m_MaxLevel);
    // So many coins rule out the price as the reason for the refusal; only the maximum is left.
    GiveCoins(1e9f);
    Counter up(SendType::UpgradeLvUp);
    // LevelUp is called directly too, without going through Upgrade, so it has to stop at the
    // maximum by itself and send no UpgradeLvUp.
    info.LevelUp();
    EXPECT_FALSE(Upgrades().Upgrade(UpgradeType::WorkerSpeed));
    EXPECT_EQ(up.count, 0);
    EXPECT_EQ(info.Level(), info.m_MaxLevel);
    // There is no next level at the maximum, so the next value repeats the current one and the
    // difference a player would gain is 0.
    EXPECT_FLOAT_EQ(info.GetNextLevelValue(), info.GetCurrentValue());
    EXPECT_FLOAT_EQ(info.GetProgressPercentage(), 1.0f);
    EXPECT_FALSE(info.CanUpgrade(1e9f));
    // One below the maximum the next value is the next level's.
    info.SetLevel(info.m_MaxLevel - 1);
    EXPECT_FLOAT_EQ(info.GetNextLevelValue(), info.GetValue(info.m_MaxLevel));
}

TEST_F(UpgradeMgrTest, AnUnknownTypeIsRefusedWithItsName) {
    Boot();
    GiveCoins(1e6f);
    // The cast gives a value that no upgrade has. The log then names it by its number, 9, and the
    // wallet stays untouched.
    EXPECT_FALSE(Upgrades().Upgrade(static_cast<UpgradeType>(9)));
    EXPECT_TRUE(log.Contains("升级失败：找不到类型为9的升级项"));
    EXPECT_FLOAT_EQ(Coins(), 1e6f);
    EXPECT_EQ(Upgrades().GetUpgradeInfoByType(static_cast<UpgradeType>(9)), nullptr);
    // The value lookup answers 0 for an unknown type, whereas the info lookup above answers null.
    EXPECT_FLOAT_EQ(Upgrades().GetCurrentUpgradeValue(static_cast<UpgradeType>(9)), 0.0f);
}

// Unlock announcements: once per upgrade on a fresh install, none on a plain restart, once more per upgrade
// after every world change, always at level 1 then; the reset levels survive a restart.
TEST_F(UpgradeMgrTest, UnlocksAreAnnouncedOnFreshInstallAndAfterEachWorldChangeOnly) {
    std::unique_ptr<Counter> init;
    // Replacing the counter starts a new count from zero for each phase. It is held by pointer
    // because it must be created at a chosen moment, partly from inside Restart.
    auto listen = [&] { init = std::make_unique<Counter>(SendType::UpgradeLvInit); };
    listen();
    Boot();
    EXPECT_EQ(Announcements(*init), EveryUpgradeAt(1, 1));
    for (const auto& info : Upgrades().GetAllUpgradeInfo())
        EXPECT_TRUE(LocalSave::GetBool(info->GetSaveKey(UpgradeInfo::ISUNLOCK_KEY)));

    GiveCoins(Info(UpgradeType::WorkerSpeed).GetCurrentCost());
    ASSERT_TRUE(Upgrades().Upgrade(UpgradeType::WorkerSpeed));
    std::unique_ptr<Counter> speed;
    // The counters are created in the callback, which runs early enough in the restart to hear the
    // effects that the new start sends.
    Restart([&] {
        listen();
        speed = std::make_unique<Counter>(SendType::ApplyWorkerSpeedUpgrade);
    });
    EXPECT_EQ(init->count, 0);
    EXPECT_EQ(Info(UpgradeType::WorkerSpeed).Level(), 2);  // the level is shared by every start
    ASSERT_EQ(speed->count, 1);
    // 1.08 is the worker speed at level 2: a start sends the effect of the saved level again,
    // once.
    EXPECT_EQ(speed->all[0][0].TryGet<float>(), 1.08f);

    // Two changes in a row show that the unlocks are announced after every change, not just after
    // the first.
    for (int32_t world : {2, 3}) {
        SCOPED_TRACE(world);
        listen();
        Counter effects(SendType::ApplyWorkerSpeedUpgrade);
        ChangeWorld();
        EXPECT_EQ(Announcements(*init), EveryUpgradeAt(world, 1));
        EXPECT_EQ(Info(UpgradeType::WorkerSpeed).Level(), 1);
        ASSERT_EQ(effects.count, 1);
        // In the first pass the speed falls from 1.08 to 1.0, so the reset reaches the listeners
        // and is not merely stored.
        EXPECT_EQ(effects.all[0][0].TryGet<float>(), 1.0f);

        // A restart in the new world keeps the reset: no old level comes back, nothing is announced again.
        Restart(listen);
        EXPECT_EQ(init->count, 0);
        for (const auto& info : Upgrades().GetAllUpgradeInfo()) {
            EXPECT_EQ(info->Level(), 1) << EnumName(info->m_Type);
            EXPECT_TRUE(info->IsUnlock());
        }
    }
    // The next purchase in a new world buys level 2.
    GiveCoins(Info(UpgradeType::ResearcherSpeed).GetCurrentCost());
    Counter up(SendType::UpgradeLvUp);
    ASSERT_TRUE(Upgrades().Upgrade(UpgradeType::ResearcherSpeed));
    EXPECT_EQ(Announcements(up), (std::vector<Announced>{{3, UpgradeType::ResearcherSpeed, 2}}));
}

TEST_F(UpgradeMgrTest, TheStartPassSendsTheFourEffectsInTableOrder) {
    // Both levels are written before Boot, so that the start pass finds them: capacity level 4 is
    // sent as 13 and income level 3 as 1.3.
    LocalSave::SetInt("UPGRADE_KEY_WorkerCapacity_LEVEL", 4);
    LocalSave::SetInt("UPGRADE_KEY_ResearcherIncome_LEVEL", 3);
    // The journal must listen before Boot, since the effects under test are sent during it.
    Journal order({SendType::ApplyWorkerSpeedUpgrade, SendType::ApplyWorkerCapacityUpgrade,
                   SendType::ApplyResearcherIncomeUpgrade, SendType::ApplyResearcherSpeedUpgrade});
    Counter capacity(SendType::ApplyWorkerCapacityUpgrade);
    Counter income(SendType::ApplyResearcherIncomeUpgrade);
    Boot();
    EXPECT_EQ(order.sent,
              (std::vector<SendType>{SendType::ApplyWorkerSpeedUpgrade, SendType::ApplyWorkerCapacityUpgrade,
                                     SendType::ApplyResearcherIncomeUpgrade,
                                     SendType::ApplyResearcherSpeedUpgrade}));
    EXPECT_EQ(capacity.all.at(0)[0].TryGet<int32_t>(), 13);
    EXPECT_EQ(income.all.at(0)[0].TryGet<float>(), 1.3f);
}

TEST_F(UpgradeMgrTest, CapacityIsSentAsAWholeNumberCutTowardZero) {
    Boot();
    struct Case {
        float cell;
        int32_t sent;
    };
    UpgradeInfo& info = Info(UpgradeType::WorkerCapacity);
    // The cases tell cutting apart from other conversions: rounding would turn 2.9 into 3, and
    // flooring would turn -2.9 into -3.
    for (Case c : {Case{2.9f, 2}, Case{10.0f, 10}, Case{0.5f, 0}, Case{-2.9f, -2}}) {
        SCOPED_TRACE(c.cell);
        // Overwrites the loaded cell of the level held, so ApplyUpgradeEffect reads the new number
        // without any purchase.
        RefUpgradeLevelStatus::cacheMap.Find(info.Level())
            ->DicFacilityLevelData[UpgradeType::WorkerCapacity] = c.cell;
        Counter capacity(SendType::ApplyWorkerCapacityUpgrade);
        Upgrades().ApplyUpgradeEffect(&info);
        ASSERT_EQ(capacity.count, 1);
        EXPECT_EQ(capacity.all[0][0].TryGet<int32_t>(), c.sent);
        // Only the message loses the fraction; the manager still returns the cell as it stands,
        // 2.9 for the first case.
        EXPECT_FLOAT_EQ(Upgrades().GetCurrentUpgradeValue(UpgradeType::WorkerCapacity), c.cell);
    }
}

TEST_F(UpgradeMgrTest, AMissingLevelRowReadsZeroAndSaysWhich) {
    Boot();
    // A free-standing info whose maximum of 12 goes past the rows in the tables. A missing row
    // gives 0 and a log line that names the table, the level and the type.
    UpgradeInfo beyond(UpgradeType::ResearcherSpeed, "Researcher Speed", 12, "", "");
    EXPECT_FLOAT_EQ(beyond.GetCost(11), 0.0f);
    EXPECT_TRUE(
        log.Contains("UpgradeInfo: upgradelevelcost has no row for level 11 (ResearcherSpeed); read as 0"));
    EXPECT_FLOAT_EQ(beyond.GetValue(12), 0.0f);
    EXPECT_TRUE(
        log.Contains("UpgradeInfo: upgradelevelstatus has no row for level 12 (ResearcherSpeed); read as 0"));
}

TEST_F(UpgradeMgrTest, ASavedLevelOutsideTheRangeReadsAsTheNearestLevel) {
    struct Case {
        int32_t saved;
        int32_t read;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{14, 10}, Case{7, 7}}) {
        SCOPED_TRACE(c.saved);
        LocalSave::SetInt("UPGRADE_KEY_WorkerSpeed_LEVEL", c.saved);
        // The constructor reads the saved level, so the key has to be written before this line.
        UpgradeInfo info(UpgradeType::WorkerSpeed, "Worker Speed", 10, "", "");
        EXPECT_EQ(info.Level(), c.read);
        // The warning must appear exactly when the level was corrected: 14 becomes 10 and warns, 7
        // stays 7 and is silent.
        EXPECT_EQ(log.Contains("is outside 1..10"), c.saved != c.read);
        // Without this the warning about 14 would still be found in the case of 7.
        log.Clear();
    }
}

// The shipped levels: every level an upgrade stands at has a price (but the last) and an effect, and no
// level ever lowers an effect. The worker's bag holds 10 before any upgrade, so the capacity never reads
// below that.
class UpgradeTablesTest : public KernelFixture {
protected:
    UpgradeTablesTest() {
        // The tables are static and shared by the tests of one process, so they are emptied before
        // loading and again in the destructor.
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    ~UpgradeTablesTest() override { RefDataMgr::ClearAll(); }
};

TEST_F(UpgradeTablesTest, LevelsNeverLowerAnEffectAndTheBagStartsAtTheDefault) {
    constexpr float kDefaultBag = 10.0f;
    // Also makes sure that the loop below has rows to check.
    ASSERT_EQ(RefUpgrade::cacheMap.Count(), 4u);
    for (const auto& [type, row] : RefUpgrade::cacheMap) {
        SCOPED_TRACE(std::string(EnumName(type)));
        // Starts at 0 so that the first level always has something to compare with. Equal
        // neighbouring levels are accepted; only a drop fails.
        float previous = 0.0f;
        for (int32_t level = 1; level <= row->MaxLevel; ++level) {
            const RefUpgradeLevelStatus* status = RefUpgradeLevelStatus::cacheMap.Find(level);
            const RefUpgradeLevelCost* cost = RefUpgradeLevelCost::cacheMap.Find(level);
            ASSERT_NE(status, nullptr) << level;
            ASSERT_NE(cost, nullptr) << level;
            const float value = status->DicFacilityLevelData.at(type);
            EXPECT_GE(value, previous) << "level " << level;
            EXPECT_GE(value, type == UpgradeType::WorkerCapacity ? kDefaultBag : 1.0f) << "level " << level;
            // Nothing can be bought at the last level, so its price is not checked: with a maximum
            // of 10, the prices of levels 1 to 9 must be above 0. Its cost row must exist all the
            // same.
            if (level < row->MaxLevel) {
                EXPECT_GT(cost->DicFacilityLevelData.at(type), 0.0f) << "level " << level;
            }
            previous = value;
        }
    }
}

}  // namespace
