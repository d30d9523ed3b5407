// The build panel: its material rows and progress bar, the switch to the build-time bar, its pooled object
// and the boost button's reward.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "construction/BuildUI.h"
#include "screens/AdsWindow.h"
#include "tests/construction/ViewFixture.h"

namespace {

using engine::Vector3;

// A unit of its own (no owner): 30 alloy and 12 chips, 4 s of build time.
struct LooseUnit {
    // The unit starts in Building so that deliveries count at once. The costs are fixed at their
    // base counts after all materials are added; without SetCost(0) the rows would have no cost to
    // show.
    explicit LooseUnit(std::vector<ConsumableData> costs, float buildTime = 4.0f)
        : unit("PanelTestUnit", nullptr, buildTime, BuildingState::Building) {
        for (const ConsumableData& c : costs)
            unit.AddBuildCurrencyData(c);
        for (const auto& [type, requirement] : unit.BuildDataDic)
            requirement->SetCost(0);
    }
    BuildItemData unit;
};

// Works on a BuildUI directly, with a loose unit and its own anchors, so each test decides when
// the panel is shown, refreshed or hidden.
class BuildUITest : public ViewFixture {
protected:
    void SetUp() override { BootViews(); }

    // The first point anchors the material rows, the second the build-time bar. It is shared with
    // the panel, so a test can move an anchor after SetData and have SetPos pick it up.
    std::shared_ptr<BuildingUIPos> pos = std::make_shared<BuildingUIPos>(Vector3(1, 0, 2), Vector3(1, 3, 2));
    // A pooled view keeps rows from earlier use, so the length of itemProxyList says nothing about
    // what is visible. Only active rows are returned, in list order, and they still belong to the
    // view.
    static std::vector<ResItem*> ShownRows(BuildUI& panel) {
        std::vector<ResItem*> rows;
        for (auto& row : panel.buildUIView->itemProxyList) {
            if (row->ItemGO->activeSelf()) rows.push_back(row.get());
        }
        return rows;
    }
    static float Fill(BuildUI& panel) { return panel.buildUIView->imgFill->fillAmount(); }
};

TEST_F(BuildUITest, AMaterialPanelShowsOneRowPerMaterialAndTheBarFollowsDeliveries) {
    LooseUnit loose({{EnumCurrencyType::Alloy, 30, 0}, {EnumCurrencyType::Chip, 12, 0}});
    BuildUI panel;
    panel.SetData(&loose.unit, pos);
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::None);
    panel.ShowUI();
    ASSERT_NE(panel.buildUIView.Get(), nullptr);
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Res);
    std::vector<ResItem*> rows = ShownRows(panel);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->CurrencyType, EnumCurrencyType::Alloy);
    EXPECT_EQ(rows[0]->txtDes->text(), "0/30");
    EXPECT_EQ(rows[0]->imgIcon->sprite(), "Alloy_w1");
    EXPECT_EQ(rows[1]->txtDes->text(), "0/12");
    EXPECT_EQ(rows[1]->imgIcon->sprite(), "Chip_w1");
    EXPECT_FLOAT_EQ(Fill(panel), 0.0f);
    EXPECT_TRUE(panel.buildUIView->transform()->position() == Vector3(1, 1.62f, 2)) << "above its anchor";
    EXPECT_TRUE(panel.buildUIView->contentGO->activeSelf());
    EXPECT_FALSE(panel.buildUIView->scheduleGO->activeSelf());
    EXPECT_TRUE(panel.buildUIView->btnBoost->gameObject()->activeSelf());

    loose.unit.AddCurrency(EnumCurrencyType::Alloy, 1);
    panel.RefreshCurrency();
    EXPECT_EQ(rows[0]->txtDes->text(), "1/30");
    EXPECT_EQ(rows[1]->txtDes->text(), "0/12");
    // The bar runs to its new value over 0.1 s. Halfway it lies strictly between 0 and the target,
    // which is 1 of 30 + 12 = 42 units delivered.
    Step(0.05f);
    EXPECT_GT(Fill(panel), 0.0f);
    EXPECT_LT(Fill(panel), 1.0f / 42.0f);
    Step(0.05f);
    EXPECT_NEAR(Fill(panel), 1.0f / 42.0f, 1e-6f);
}

TEST_F(BuildUITest, AReusedPanelHidesTheRowsItDoesNotNeedAndKeepsTheBoostOnTopOfTheRows) {
    LooseUnit three({{EnumCurrencyType::Alloy, 3, 0},
                     {EnumCurrencyType::Chip, 2, 0},
                     {EnumCurrencyType::EnergyBar, 1, 0}});
    LooseUnit one({{EnumCurrencyType::AlloyPlate, 4, 0}});
    BuildUI first;
    first.SetData(&three.unit, pos);
    first.ShowUI();
    // Kept as a plain pointer, because hiding clears the panel's own handle. The boost height is
    // also read now, since the next user lays out the same object again.
    BuildUIView* object = first.buildUIView.Get();
    const float boostOverThree = object->transBoost->anchoredPosition().y;
    first.HideUI();
    EXPECT_EQ(ObjectPool::Instance().FreeCount("BuildUI(Clone)"), 1u);

    BuildUI second;
    second.SetData(&one.unit, pos);
    second.ShowUI();
    ASSERT_EQ(second.buildUIView.Get(), object) << "the pooled panel is reused";
    EXPECT_EQ(object->itemProxyList.size(), 3u) << "its rows stay with it";
    std::vector<ResItem*> rows = ShownRows(second);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->txtDes->text(), "0/4");
    EXPECT_EQ(rows[0]->BuildItemData, &one.unit);
    // The two spare rows let go of their unit, so they no longer point at the one shown before.
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(object->itemProxyList[i]->BuildItemData, nullptr);
    // The boost sits right on top of the list: progress bar and one row (26 + 6 + 50), not three.
    const float boostOverOne = object->transBoost->anchoredPosition().y;
    EXPECT_FLOAT_EQ(boostOverOne, object->transLayout->anchoredPosition().y + 82.0f);
    // Two rows fewer lower the button by two row heights with their gaps: 2 * 56 = 112.
    EXPECT_FLOAT_EQ(boostOverThree - boostOverOne, 2 * (50.0f + 6.0f));
}

TEST_F(BuildUITest, ThePanelSwitchesToTheBuildTimeBarAndIsHandedBackAtCompletion) {
    LooseUnit loose({{EnumCurrencyType::Alloy, 2, 0}});
    BuildUI panel;
    panel.SetData(&loose.unit, pos);
    // RefreshBuildTime is called without ShowUI before it, so it has to fetch a view itself and go
    // straight to the time bar.
    panel.RefreshBuildTime();
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Time) << "the build time can start without the rows";
    Step(0.2f);
    panel.HideUI();
    panel.ShowUI();
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Res);
    loose.unit.AddCurrency(EnumCurrencyType::Alloy, 2);
    // The build time runs: a quarter of it has passed at the first report.
    loose.unit.curBuildTime = 1.0f;
    panel.RefreshBuildTime();
    // Taken before HideUI, which clears the panel's handle. The object itself lives on in the
    // pool, so it can still be examined through this reference afterwards.
    BuildUIView& view = *panel.buildUIView;
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::Time);
    EXPECT_FALSE(view.contentGO->activeSelf()) << "the rows go with the material panel";
    EXPECT_TRUE(view.scheduleGO->activeSelf());
    EXPECT_TRUE(view.transform()->position() == Vector3(1, 3, 2)) << "at the build-time anchor";
    EXPECT_FLOAT_EQ(view.imgBuildFill->fillAmount(), 0.25f);
    loose.unit.curBuildTime = 2.0f;
    panel.RefreshBuildTime();
    Step(0.05f);
    EXPECT_NEAR(view.imgBuildFill->fillAmount(), 0.375f, 1e-5f) << "a linear 0.1 s tween";
    Step(0.05f);
    EXPECT_NEAR(view.imgBuildFill->fillAmount(), 0.5f, 1e-5f);

    panel.HideUI();
    EXPECT_EQ(panel.buildUIShowState, BuildUIShowState::None);
    EXPECT_EQ(panel.buildUIView.Get(), nullptr);
    // The bar is emptied on return, otherwise the next user of the pooled object would start with
    // this unit's progress.
    EXPECT_FLOAT_EQ(view.imgBuildFill->fillAmount(), 0.0f);
    EXPECT_FALSE(view.gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Instance().FreeCount("BuildUI(Clone)"), 1u);
    // Without a panel object the following operations do nothing; without a unit neither does showing.
    panel.SetPos();
    panel.RefreshCurrency();
    EXPECT_EQ(panel.buildUIView.Get(), nullptr);
    panel.ClearData();
    panel.ShowUI();
    EXPECT_EQ(panel.buildUIView.Get(), nullptr);
}

// The panel stands 1.62 above its anchor, so an anchor at height 1 puts it at 2.62. The delivery
// is not followed by RefreshCurrency: SetPos brings the bar up to date by itself, to 1 / 4 and
// without a tween.
TEST_F(BuildUITest, SetPosMovesThePanelWithItsAnchor) {
    LooseUnit loose({{EnumCurrencyType::Alloy, 4, 0}});
    BuildUI panel;
    panel.SetData(&loose.unit, pos);
    panel.ShowUI();
    loose.unit.AddCurrency(EnumCurrencyType::Alloy, 1);
    pos->UIPosLevelUp = Vector3(-2, 1, 5);
    panel.SetPos();
    EXPECT_TRUE(panel.buildUIView->transform()->position() == Vector3(-2, 2.62f, 5));
    EXPECT_FLOAT_EQ(Fill(panel), 0.25f) << "the bar is set at once";
}

// The boost button follows the unit's owner: it shows for a loose unit but is hidden for a
// meteorite stage, even though its panel opens as usual.
TEST_F(BuildUITest, AMeteoriteStageCannotBeBoosted) {
    BuildingItemData& stage = Part(BuildingUnlockedItem::BaseBuild);
    ASSERT_TRUE(stage.IsMeteorite());
    BuildUI panel;
    panel.SetData(stage.buildItemData(), pos);
    panel.ShowUI();
    EXPECT_FALSE(panel.buildUIView->btnBoost->gameObject()->activeSelf());
}

// Uses a real facility of the booted world, since boosting needs a unit that belongs to it. The
// unit must be in Building before ShowBuildUI, so that the lift's panel has a view when SetUp
// ends.
class BuildUIBoostTest : public BuildUITest {
protected:
    void SetUp() override {
        BuildUITest::SetUp();
        energy = &Facility(FacilityType::EnergyBarPoint);
        energy->buildItemData()->SetState(BuildingState::Building);
        FactoryViewMgr::Instance().ShowBuildUI(energy);
        panel = Lift(FacilityType::EnergyBarPoint).buildUI();
        ASSERT_NE(panel->buildUIView.Get(), nullptr);
    }
    // Calls the click handler directly, so the button need not be visible or hit, but the panel
    // must have a view at that moment.
    void Press() {
        engine::PointerEventData data;
        panel->buildUIView->OnBtnBoostClick(data);
    }
    FacilityData* energy = nullptr;
    BuildUI* panel = nullptr;
};

TEST_F(BuildUIBoostTest, TheRewardFinishesTheUnitThatWasShownWhenBoostWasPressed) {
    const int opened = AdsWindow::OpenCount();
    Press();
    EXPECT_EQ(AdsWindow::OpenCount(), opened + 1);
    EXPECT_EQ(AdsWindow::OpenKind(), ADRewardType::CompleteBuild);
    // The panel moves on to another unit while the advert plays; the reward still goes to the pressed one.
    LooseUnit other({{EnumCurrencyType::Alloy, 4, 0}});
    panel->SetData(&other.unit, panel->buildingUIPos);
    AdsWindow::GrantReward();
    // Level 1 shows that the energy unit was completed by the reward, although the panel was
    // showing the other unit when it came.
    EXPECT_EQ(energy->Level(), 1);
    EXPECT_EQ(other.unit.State(), BuildingState::Building);
}

TEST_F(BuildUIBoostTest, ARewardArrivingAfterTheUnitWasFinishedAnotherWayDoesNothing) {
    Press();
    energy->buildItemData()->BuildComplete();  // the build ended while the window was open
    ASSERT_EQ(energy->Level(), 1);
    // The unit is in Building again, just as it was when boost was pressed, so its state cannot
    // tell the two builds apart. Only the level differs, and a reward applied here would wrongly
    // raise it to 2.
    energy->buildItemData()->SetState(BuildingState::Building);  // and its next level began
    AdsWindow::GrantReward();
    EXPECT_EQ(energy->Level(), 1) << "the reward was for the level that is done";
}

TEST_F(BuildUIBoostTest, NothingIsOfferedForAUnitThatIsNoLongerBeingBuilt) {
    const int opened = AdsWindow::OpenCount();
    energy->buildItemData()->BuildComplete();  // which hides the panel
    // Completion hid the panel and gave its view back; showing it again provides the view that
    // Press works on.
    panel->ShowUI();
    Press();
    EXPECT_EQ(AdsWindow::OpenCount(), opened);
    EXPECT_TRUE(log.Contains("boost ignored"));
    // Nor for a unit outside the current world.
    LooseUnit loose({{EnumCurrencyType::Alloy, 4, 0}});
    panel->SetData(&loose.unit, panel->buildingUIPos);
    panel->ShowUI();
    Press();
    EXPECT_EQ(AdsWindow::OpenCount(), opened);
}

}  // namespace
