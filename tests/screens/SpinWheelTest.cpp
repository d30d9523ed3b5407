// The spin wheel on a booted construction model: the weighted draw with a scripted random source, and the
// window's road from the spin press through the rewarded advert and the 3 s turn to the one payment.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/CurrencyMgr.h"
#include "framework/ResourceType.h"
#include "framework/WindowMgr.h"
#include "screens/MyAdManager.h"
#include "screens/ScreensUiRegistration.h"
#include "screens/SpinMgr.h"
#include "screens/SpinWindow.h"
#include "tests/construction/ConstructionFixture.h"

namespace {

class SpinWheelTest : public ConstructionFixture {
protected:
    void SetUp() override {
        RegisterScreensUiComponents();  // the templates name the game's own components
        Boot();
        game.workers.reset();
        SpinMgr::Instance().Init();
        MyAdManager::SetRewardedRoadForTests(
            {[] { return true; },
             [this](const std::string& placement, std::function<void()> done, std::function<void()>) {
                 placements.push_back(placement);
                 adverts.push_back(std::move(done));
             },
             [] {}});
        Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack(this, "fly", [this](const MsgArgs& a) {
                              // The message may come without arguments, so the list is checked
                              // before its first element is read.
                              if (a.empty()) return;
                              if (auto r = a[0].TryGet<ResourceType>()) flown.push_back(*r);
                          }));
    }
    void TearDown() override {
        // The scripted source captures the fixture, and the manager is reached through a global
        // instance, so the source is taken out before the fixture goes.
        SpinMgr::Instance().SetRandomForTests(nullptr);
        Send::UnregisterAll(this);
    }

    // The wheel made of these rows (kind, weight), indices from 1.
    void UseRows(const std::vector<std::pair<ResourceType, int32_t>>& rows) {
        ownRows.clear();
        SpinMgr& mgr = SpinMgr::Instance();
        // The infos hold bare pointers to the rows in ownRows, so both lists are emptied together;
        // no draw may happen between the two clears.
        mgr.infoList.clear();
        mgr.totalProbability = 0;
        for (const auto& [kind, weight] : rows) {
            // Each row has its own allocation, so its address stays good while the vector grows
            // and after the infos have taken it.
            RefSpin& row = *ownRows.emplace_back(std::make_unique<RefSpin>());
            row.Index = static_cast<int32_t>(ownRows.size());
            row.ResourceType = kind;
            row.Value = 1.0f;
            row.Probability = weight;
            // The draw takes its range from this total, so it has to match the sum of the weights.
            mgr.totalProbability += weight;
        }
        for (const auto& row : ownRows)
            mgr.infoList.emplace_back(row.get());
    }
    void DrawWith(int32_t r) {
        SpinMgr::Instance().SetRandomForTests([this, r](int32_t min, int32_t max) {
            // Keeps the range the manager asked for; the scripted number goes back unchanged,
            // whatever that range is.
            asked = {min, max};
            return r;
        });
    }
    static FacilityStorageData& Stock(EnumCurrencyType type) {
        return *Facilities().DicCurrencyData.at(type);
    }
    static SpinWindow& Open() {
        WindowMgr::Instance().OpenWindow<SpinWindow>();
        return *SpinWindow::Instance();
    }
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            game.Frame(0.05f);
    }
    static float WheelZ() {
        const float z = SpinWindow::Instance()->spinParent->localEulerAngles().z;
        // fmod keeps the sign of its first argument, so two full turns are added first. Example:
        // -90 becomes 630 and then 270.
        return std::fmod(z + 720.0f, 360.0f);
    }

    std::vector<std::unique_ptr<RefSpin>> ownRows;
    std::pair<int32_t, int32_t> asked;
    std::vector<std::string> placements;
    std::vector<std::function<void()>> adverts;
    std::vector<ResourceType> flown;
};

TEST_F(SpinWheelTest, TheDrawFollowsTheWeightsInTableOrderAndPassesOverAnEnergyBarLiftWithoutStock) {
    using R = ResourceType;
    struct Case {
        const char* name;
        std::vector<std::pair<R, int32_t>> rows;
        int32_t energyStock;  // -1: the world has no energy-bar lift
        // Pairs of the number drawn and the expected row, counted from 1; row 0 means that nothing
        // was drawn.
        std::vector<std::pair<int32_t, int32_t>> drawToIndex;
    };
    // Each row covers as many numbers as its weight: 50, 30, 20 give 1-50, 51-80 and 81-100. A
    // passed-over row keeps its numbers, but they go to the next row that can be drawn. With 40,
    // 30, 30 and no bars in the middle row, 41 to 70 give row 3. If the passed-over row is the
    // last, its numbers fall back to the last row left.
    const std::vector<Case> cases = {
        {"50 30 20",
         {{R::Diamond, 50}, {R::Gold, 30}, {R::Alloy, 20}},
         5,
         {{1, 1}, {50, 1}, {51, 2}, {80, 2}, {81, 3}, {100, 3}}},
        {"an energy-bar lift with bars is drawn",
         {{R::Alloy, 40}, {R::EnergyBar, 30}, {R::Gold, 30}},
         1,
         {{40, 1}, {41, 2}, {70, 2}, {71, 3}}},
        {"an empty energy-bar lift is passed over",
         {{R::Alloy, 40}, {R::EnergyBar, 30}, {R::Gold, 30}},
         0,
         {{1, 1}, {40, 1}, {41, 3}, {70, 3}, {100, 3}}},
        {"passed-over last row: the last row left",
         {{R::Alloy, 40}, {R::Gold, 30}, {R::EnergyBar, 30}},
         0,
         {{70, 2}, {71, 2}, {100, 2}}},
        {"no energy-bar lift in the world", {{R::EnergyBar, 50}, {R::Diamond, 50}}, -1, {{1, 2}, {100, 2}}},
        {"only energy bars, nothing to draw", {{R::EnergyBar, 50}}, 0, {{1, 0}, {50, 0}}},
    };
    // Kept outside the map, because one case erases the entry and the later code has to put the
    // same lift back.
    FacilityStorageData* energy = Facilities().DicCurrencyData.at(EnumCurrencyType::EnergyBar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRows(c.rows);
        if (c.energyStock < 0) {
            Facilities().DicCurrencyData.erase(EnumCurrencyType::EnergyBar);
        } else {
            Facilities().DicCurrencyData[EnumCurrencyType::EnergyBar] = energy;
            energy->SetStorage(c.energyStock);
        }
        for (const auto& [r, index] : c.drawToIndex) {
            DrawWith(r);
            EXPECT_EQ(SpinMgr::Instance().GetSpinIndex(), index) << "r = " << r;
            // The range runs from 1 to the sum of all weights, with passed-over rows still counted
            // in it.
            EXPECT_EQ(asked, (std::pair<int32_t, int32_t>{1, SpinMgr::Instance().totalProbability}));
        }
    }
    Facilities().DicCurrencyData[EnumCurrencyType::EnergyBar] = energy;

    UseRows({});
    DrawWith(1);
    // Cleared so that a pair of zeros afterwards proves the random source was not called.
    asked = {};
    EXPECT_EQ(SpinMgr::Instance().GetSpinIndex(), 0) << "an empty wheel draws nothing";
    EXPECT_EQ(asked, (std::pair<int32_t, int32_t>{})) << "and asks for no number";
}

TEST_F(SpinWheelTest, OneAdvertTurnsTheWheelForThreeSecondsOntoTheDrawnSegmentAndPaysItOnce) {
    // The shipped wheel: row 4 is 5 diamonds, row 8 is 10.
    SpinWindow& w = Open();
    Frames(0.5f);
    const size_t n = SpinMgr::Instance().infoList.size();
    ASSERT_GE(n, 8u);
    ASSERT_EQ(SpinMgr::Instance().GetSpinInfo(4)->Kind(), ResourceType::Diamond);
    // The sum of the first four weights is the highest number that still belongs to row 4.
    int32_t r = 0;  // the draw landing on row 4
    for (int32_t i = 0; i < 4; ++i)
        r += SpinMgr::Instance().infoList[i].refSpin->Probability;
    DrawWith(r);
    const float before = CurrencyMgr::Instance().Diamond();

    w.btnSpin->Press();
    ASSERT_EQ(placements, std::vector<std::string>{"Spin"});
    EXPECT_FALSE(w.IsTurning()) << "nothing turns before the advert is watched";
    adverts[0]();
    EXPECT_TRUE(w.IsTurning());
    // The prize is settled when the turn starts; the three seconds only show it.
    EXPECT_EQ(w.drawnIndex(), 4);

    Frames(1.0f);
    w.btnSpin->Press();
    w.btnClose->Press();
    w.btnCloseBg->Press();
    EXPECT_EQ(placements.size(), 1u) << "spin does nothing while the wheel turns";
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SpinWindow")) << "nor does close";
    adverts[0]();  // the same advert reporting done again
    // 1.0 + 1.9 = 2.9 s into the turn, so it still runs. The next 0.15 s carry it past three
    // seconds, and the payment falls there.
    Frames(1.9f);
    EXPECT_TRUE(w.IsTurning());
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before) << "paid only when the turn ends";

    Frames(0.15f);
    EXPECT_FALSE(w.IsTurning());
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before + 5.0f);
    EXPECT_EQ(flown, std::vector<ResourceType>{ResourceType::Diamond});
    // Row 4 sits three segments away from the top, so the wheel has to stand at 3 * 360 / n
    // degrees; with eight rows that is 135.
    const float want = std::fmod(360.0f * 3.0f / static_cast<float>(n), 360.0f);  // segment 4 of n at the top
    EXPECT_NEAR(WheelZ(), want, 0.5f);

    adverts[0]();
    // Longer than a full turn, so a second turn started by the repeated callback would have ended
    // and paid by now.
    Frames(3.5f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before + 5.0f) << "a late second done pays nothing";
    w.btnClose->Press();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SpinWindow")) << "close works again once the wheel stands";
}

TEST_F(SpinWheelTest, ADoublePressPaysOnceARefusedAdvertTurnsNothingAndAClosedWindowStartsNoTurn) {
    SpinWindow& w = Open();
    Frames(0.5f);
    // The sum of all weights is the highest number in the range, so it lands on the last row.
    int32_t r = 0;  // row 8: 10 diamonds
    for (const SpinInfo& info : SpinMgr::Instance().infoList)
        r += info.refSpin->Probability;
    DrawWith(r);
    const float before = CurrencyMgr::Instance().Diamond();

    w.btnSpin->Press();
    w.btnSpin->Press();
    ASSERT_EQ(placements.size(), 2u);
    adverts[0]();
    EXPECT_FALSE(w.IsTurning()) << "only the latest press's advert counts";
    adverts[1]();
    ASSERT_TRUE(w.IsTurning());
    // The outdated callback is tried once more during the turn; it must neither restart the wheel
    // nor add a payment.
    adverts[0]();
    Frames(3.5f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before + 10.0f);
    EXPECT_EQ(flown.size(), 1u);

    // Refused: the road keeps the request and never reports done.
    w.btnSpin->Press();
    // The new request is stored but its callback is never called, which is how this road shows a
    // refusal.
    Frames(3.5f);
    EXPECT_FALSE(w.IsTurning());
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before + 10.0f);

    // Watched only after the player closed the window.
    w.btnClose->Press();
    Frames(0.5f);
    // The callback outlives the closed window, and the wait that follows is long enough for a
    // wrongly started turn to pay.
    adverts.back()();
    EXPECT_FALSE(w.IsTurning());
    Frames(3.5f);
    EXPECT_FLOAT_EQ(CurrencyMgr::Instance().Diamond(), before + 10.0f);
}

TEST_F(SpinWheelTest, SegmentsShowTheirAmountsAndMaterialsArePaidBeyondTheLiftCapacity) {
    using E = EnumCurrencyType;
    FacilityStorageData& alloy = Stock(E::Alloy);
    FacilityStorageData& energy = Stock(E::EnergyBar);
    // The lifts are set before the window opens, since the segments are checked against these
    // capacities as first shown.
    alloy.maxNum = 40;
    alloy.SetStorage(40);  // full
    energy.maxNum = 0;     // a lift without capacity
    SpinWindow& w = Open();
    Frames(0.5f);
    const size_t n = SpinMgr::Instance().infoList.size();
    for (size_t i = 0; i < w.viewList.size(); ++i) {
        SCOPED_TRACE(i);
        SpinView& v = *w.viewList[i];
        // The window may have more views than the table has rows; the spare ones are hidden and
        // have no row to check.
        ASSERT_EQ(v.ItemGO->activeSelf(), i < n);
        if (i >= n) continue;
        // The segments lie in equal steps of -360 / n degrees; with eight rows the fourth sits at
        // -135, the opposite of the turn that brings it to the top.
        EXPECT_NEAR(v.angle, -360.0f / static_cast<float>(n) * static_cast<float>(i), 1e-3f);
        const bool energyRow = v.spinInfo->Kind() == ResourceType::EnergyBar;
        EXPECT_EQ(v.transLock->activeSelf(), energyRow) << "only the energy bar without capacity is locked";
        EXPECT_EQ(v.txtCount->gameObject()->activeSelf(), !energyRow);
        EXPECT_FLOAT_EQ(v.imgIcon->color().a, energyRow ? 0.5f : 1.0f);
        if (v.spinInfo->Kind() == ResourceType::Alloy) {
            // The amount shown is the row's share of the capacity, doubled and cut to a whole
            // number: 0.5 * 40 * 2 = 40.
            EXPECT_EQ(v.txtCount->text(),
                      std::to_string(static_cast<int32_t>(v.spinInfo->refSpin->Value * 40 * 2)));
        }
    }

    // Row 1 is alloy at half the capacity, twice: 40 more into a full lift.
    ASSERT_EQ(SpinMgr::Instance().GetSpinInfo(1)->Kind(), ResourceType::Alloy);
    // Number 1 belongs to the first row, provided its weight is not zero.
    DrawWith(1);
    w.btnSpin->Press();
    adverts.back()();
    Frames(3.5f);
    // 40 held plus 40 won makes 80, twice the capacity, so the payment is not cut to the free
    // room, which was none.
    EXPECT_EQ(alloy.Storage(), 80);
    EXPECT_EQ(flown, std::vector<ResourceType>{ResourceType::Alloy});
}

}  // namespace
