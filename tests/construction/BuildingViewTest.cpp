// Building parts in the world: pieces shown by progress, the panel over the first piece still under
// construction, merged models in scene theme 1, and content faults that skip a piece instead of failing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/BuildPointCreateMain.h"
#include "construction/BuildViewItem.h"
#include "construction/BuildingViewCtrl.h"
#include "construction/FactoryView.h"
#include "construction/HideCtrl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "framework/LocalAssetMgr.h"
#include "framework/LocalSave.h"
#include "tests/construction/ViewFixture.h"

namespace {

using B = BuildingUnlockedItem;

// Starts each test with world 1 booted, its views in place and one short frame run. Tests change
// the part data first and then refresh or send a message, because a view takes over new data at
// that point.
class BuildingViewTest : public ViewFixture {
protected:
    void SetUp() override {
        BootViews();
        Step(0.02f);
    }
    // Looked up on every call instead of being kept, so that after RestartViews a test reaches the
    // controller of the current world view.
    static BuildingViewCtrl& Ctrl() {
        return *FactoryViewMgr::Instance().currentFactoryView->buildingViewCtrl;
    }

    // Puts `delivered` units into the part, filling its materials in order.
    static void Deliver(BuildingItemData& part, int32_t delivered) {
        // The amount is a total, not an addition: each material is overwritten, and those left
        // over once the units run out are set to 0. With costs of 10 and 6, delivering 12 gives 10
        // and 2. Units beyond the total cost are dropped.
        for (const auto& [type, requirement] : part.buildItemData()->BuildDataDic) {
            const int32_t take = std::min(delivered, requirement->CostCount);
            requirement->SetBuildCount(take);
            delivered -= take;
        }
    }
    // Sums over all materials, so tests can express a delivery as a share of the part.
    static int32_t TotalCost(BuildingItemData& part) {
        int32_t cost = 0;
        for (const auto& [type, requirement] : part.buildItemData()->BuildDataDic)
            cost += requirement->CostCount;
        return cost;
    }
    // Keeps the order of the pieces, so one comparison checks which pieces are finished and not
    // just how many.
    static std::vector<BuildingState> States(const BuildingView& view) {
        std::vector<BuildingState> states;
        for (const BuildingViewItem* piece : view.views)
            states.push_back(piece->buildingState);
        return states;
    }
    // Instances carry the prefab's name with "(Clone)" appended. Entries whose object is gone are
    // skipped before the name is read.
    static bool Merged(const std::string& name) {
        for (const auto& obj : Ctrl().MergeObjs) {
            if (obj.Get() != nullptr && obj->name() == name + "(Clone)") return true;
        }
        return false;
    }
};

TEST_F(BuildingViewTest, PiecesFinishAsTheirShareOfProgressIsReachedAndThePanelHoversOverTheNext) {
    BuildingItemData& part = Part(B::RestRoom_2_Frame);
    ASSERT_EQ(part.MaxLevel, 4);
    // A locked part keeps its pieces locked, so the state is moved on by hand; no job is started
    // and no coins are needed.
    part.buildItemData()->SetState(BuildingState::Building);
    BuildingView* view = Ctrl().GetView(B::RestRoom_2_Frame);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->views.size(), 4u);
    const int32_t cost = TotalCost(part);
    // The cost must divide by 4 so that half the cost is a whole number of units and reaches the
    // second piece's threshold exactly.
    ASSERT_EQ(cost % 4, 0);
    constexpr auto Over = BuildingState::BuildOver;
    constexpr auto Bld = BuildingState::Building;
    struct Case {
        const char* what;
        int32_t delivered;
        std::vector<BuildingState> pieces;
        int32_t anchor;
    };
    // With four pieces, each stands for a quarter of the progress. Just under a half passes 0.25
    // but not 0.5, so one piece is finished; exactly a half finishes two, so the threshold itself
    // counts. The anchor is the first unfinished piece, and it stays at the last index, 3, once
    // none is left.
    const std::vector<Case> cases = {
        {"nothing in", 0, {Bld, Bld, Bld, Bld}, 0},
        {"just under a half (0.49)", cost / 2 - 1, {Over, Bld, Bld, Bld}, 1},
        {"a half", cost / 2, {Over, Over, Bld, Bld}, 2},
        {"one unit short of all", cost - 1, {Over, Over, Over, Bld}, 3},
        {"everything in, not yet complete", cost, {Over, Over, Over, Over}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(part, c.delivered);
        // Setting the delivered counts does not touch the pieces by itself; the refresh works out
        // their states from the current progress.
        view->RefreshView();
        EXPECT_EQ(States(*view), c.pieces);
        EXPECT_EQ(view->AnchorIndex(), c.anchor);
        // The panel has to move along with the anchor, so its position is compared with the centre
        // of that very piece.
        EXPECT_EQ(view->buildUI->buildingUIPos->UIPosLevelUp, view->GetLevelPos(c.anchor));
    }
    // A part that costs nothing counts as fully delivered: every piece finished, never a NaN share.
    part.buildItemData()->ClearBuildCurrencyData();
    ASSERT_EQ(part.GetProgress(), 1.0f);
    view->RefreshView();
    // The part itself is still under construction. Its pieces are finished because progress reads
    // 1, not because the part's state changed.
    EXPECT_EQ(States(*view), std::vector<BuildingState>(4, Over));
    EXPECT_EQ(view->AnchorIndex(), 3);
}

TEST_F(BuildingViewTest, PiecesUnderConstructionWearTheSharedHighlightMaterial) {
    BuildingItemData& part = Part(B::RestRoom_2_Frame);
    part.buildItemData()->SetState(BuildingState::Building);
    BuildingView* view = Ctrl().GetView(B::RestRoom_2_Frame);
    ASSERT_NE(view, nullptr);
    const int32_t cost = TotalCost(part);
    // Half the cost finishes pieces 0 and 1, which leaves piece 3, examined below, still under
    // construction.
    Deliver(part, cost / 2);
    view->RefreshView();
    engine::MeshRenderer* highlighted =
        view->views[3]->gameObject->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(highlighted, nullptr);
    // Compares the material object itself: the piece has to use the one shared material and not a
    // copy of it.
    EXPECT_EQ(highlighted->sharedMaterial(), FactoryViewMgr::Instance().matUp());
    // Outside the pieces the last piece's centre answers.
    EXPECT_EQ(view->GetLevelPos(99), view->GetLevelPos(3));
    // Negative indices are handled like those past the end, so callers need no range check of
    // their own.
    EXPECT_EQ(view->GetLevelPos(-1), view->GetLevelPos(3));
}

TEST_F(BuildingViewTest, ALockedPartShowsNothingAndAnchorsItsPanelOverTheFirstPiece) {
    BuildingItemData& part = Part(B::RestRoom_2_Frame);
    // The test relies on a fresh boot leaving this part locked, so that is verified before the
    // view is made.
    ASSERT_EQ(part.buildItemData()->State(), BuildingState::Lock);
    BuildingView* view = Ctrl().GetView(B::RestRoom_2_Frame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(States(*view), std::vector<BuildingState>(4, BuildingState::Lock));
    for (const BuildingViewItem* piece : view->views)
        EXPECT_FALSE(piece->gameObject->activeInHierarchy());
    EXPECT_EQ(view->AnchorIndex(), 0);
}

TEST_F(BuildingViewTest, TheMergeTableNamesTheViewsEachFinishedPartReplaces) {
    struct Case {
        B finished;
        std::vector<B> cleared;
    };
    // The lists are compared in order as well as in content. A room's floor takes its frame along,
    // a wall replaces itself alone, and the last part of the tower or the energy centre clears the
    // whole structure. An empty list means the finished part keeps its own view.
    const std::vector<Case> cases = {
        {B::Cloister_Floor, {B::Cloister_Frame, B::Cloister_Floor}},
        {B::ResearchRoom_Floor, {B::ResearchRoom_Frame, B::ResearchRoom_Floor}},
        {B::RestRoom_3_Floor, {B::RestRoom_3_Frame, B::RestRoom_3_Floor}},
        {B::GrowRoom_1_Floor, {B::GrowRoom_1_Frame, B::GrowRoom_1_Floor}},
        {B::GrowRoom_2_Wall, {B::GrowRoom_2_Wall}},
        {B::Ring_support_Base, {B::Ring_support_Base}},
        {B::CommsTower_Transmitter,
         {B::CommsTower_Frame, B::CommsTower_Floor, B::CommsTower_SolarPanel, B::CommsTower_Fence,
          B::CommsTower_TowerBase, B::CommsTower_TowerFrame, B::CommsTower_TowerTop,
          B::CommsTower_Transmitter}},
        {B::EnergyCenter_EnergyTop,
         {B::EnergyCenter_EnergyBase, B::EnergyCenter_EnergyFrame, B::EnergyCenter_EnergyRing,
          B::EnergyCenter_EnergyCore, B::EnergyCenter_EnergyTop}},
        {B::Cloister_Door, {}},
        {B::Tarmac_Floor, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.finished));
        EXPECT_EQ(BuildingViewCtrl::MergeClears(c.finished), c.cleared);
    }
    // A frame name that is no part gives none (a floor outside the rooms with a frame).
    EXPECT_EQ(BuildingViewCtrl::FrameOf(B::Tarmac_Floor), std::optional<B>(B::Tarmac_Frame));
    // Having a frame is not enough to be merged: this floor and the tarmac's both have one, yet
    // the tarmac floor clears nothing in the table above.
    EXPECT_EQ(BuildingViewCtrl::FrameOf(B::CommsTower_Floor), std::optional<B>(B::CommsTower_Frame));
    EXPECT_EQ(BuildingViewCtrl::FrameOf(B::MainRoom_Computer), std::nullopt);
    EXPECT_EQ(BuildingViewCtrl::FrameOf(B::None), std::nullopt);
    // Anchor names: the part without its building's name and underscores.
    EXPECT_EQ(BuildingViewCtrl::AnchorName(B::Cloister_Frame, BuildingType::Cloister), "Frame");
    // The building's name contains an underscore too, so it has to be removed before the
    // underscores are: "RestRoom_1_Bed" becomes "_Bed" and then "Bed".
    EXPECT_EQ(BuildingViewCtrl::AnchorName(B::RestRoom_1_Bed, BuildingType::RestRoom_1), "Bed");
    // Every remaining underscore goes, not just the first: "_Ring_core" becomes "Ringcore".
    EXPECT_EQ(BuildingViewCtrl::AnchorName(B::SpaceRing_Ring_core, BuildingType::SpaceRing), "Ringcore");
}

TEST_F(BuildingViewTest, InThemeOneAFinishedFloorReplacesFrameAndFloorByItsMergedModelAndAnnouncesIt) {
    // Both counters start before the first completion, so the totals below cover the frame and the
    // floor together.
    Counter unlocks(SendType::BuildingUnlock);
    Counter progress(SendType::RefreshBuildProgress);
    Complete(Part(B::Cloister_Frame));
    ASSERT_NE(Ctrl().GetView(B::Cloister_Frame), nullptr) << "a finished frame alone is not merged";
    EXPECT_EQ(unlocks.count, 1);
    Complete(Part(B::Cloister_Floor));
    EXPECT_EQ(unlocks.count, 2);
    EXPECT_EQ(progress.count, 2);
    // Checked as fatal because the next lines index into the arguments.
    ASSERT_EQ(unlocks.last.size(), 3u);
    EXPECT_EQ(unlocks.last[0].TryGet<int32_t>(), std::optional<int32_t>(1));
    EXPECT_EQ(unlocks.last[1].TryGet<bool>(), std::optional<bool>(false));
    // The frame's view existed until the floor was finished; completing the floor removes both.
    EXPECT_EQ(Ctrl().GetView(B::Cloister_Frame), nullptr);
    EXPECT_EQ(Ctrl().GetView(B::Cloister_Floor), nullptr);
    // The count separates the two cases in which no view is returned: a merged part has an empty
    // entry, while a part whose view was not made yet has none.
    EXPECT_TRUE(Ctrl().ViewDic.count(B::Cloister_Frame) == 1) << "the entry stays, empty";
    EXPECT_TRUE(Merged("Cloister_Floor_Merge_w1"));
}

TEST_F(BuildingViewTest, AThemeOneWorldBuiltFromSavedStateShowsFinishedRoomsMerged) {
    // Completes the structure and leaves the furnishings open, so the restart meets a room that is
    // finished only in its structure.
    for (B item : Buildings().BuildingListData[BuildingType::Cloister]) {
        if (Part(item).RefData->IsInfrastructure) Complete(Part(item));
    }
    // Passing true limits the question to structure; the furnishings are still unfinished and the
    // answer is yes all the same.
    ASSERT_TRUE(Buildings().IsBuildingTypeUnlockAll(BuildingType::Cloister, true));
    // From here the views are rebuilt from saved states. No part is completed during this run, so
    // the merging has to happen while the world is set up.
    RestartViews();
    Step(0.02f);
    EXPECT_EQ(Ctrl().GetView(B::Cloister_Frame), nullptr);
    EXPECT_EQ(Ctrl().GetView(B::Cloister_Floor), nullptr);
    // The wall has a merged model of its own, which is why two models are expected for this one
    // room.
    EXPECT_EQ(Ctrl().GetView(B::Cloister_Wall), nullptr);
    EXPECT_TRUE(Merged("Cloister_Floor_Merge_w1"));
    EXPECT_TRUE(Merged("Cloister_Wall_Merge_w1"));
    // A door and the furnishings keep their own pieces, finished or not.
    EXPECT_NE(Ctrl().GetView(B::Cloister_Door), nullptr);
    // The locker was never finished, so this also shows that merging the room leaves open parts
    // alone.
    EXPECT_NE(Ctrl().GetView(B::Cloister_Locker), nullptr);
}

TEST_F(BuildingViewTest, AThemeOneTowerStandingAtStartShowsOnlyItsTopsMergedModel) {
    for (B item : Buildings().BuildingListData[BuildingType::CommsTower]) {
        if (Part(item).RefData->IsInfrastructure) Part(item).BuildAll();
    }
    // The parts were finished directly, so their states are written out before the restart reads
    // them back.
    LocalSave::SaveAll();
    RestartViews();
    Step(0.02f);
    for (B item : Buildings().BuildingListData[BuildingType::CommsTower]) {
        SCOPED_TRACE(engine::EnumName(item));
        EXPECT_EQ(Ctrl().GetView(item), nullptr);
    }
    EXPECT_TRUE(Merged("CommsTower_Transmitter_Merge_w1"));
    // Exactly one model may stand. The tower's floor is finished as well, but the top's model
    // covers the whole structure, and a second one would overlap it.
    EXPECT_EQ(Ctrl().MergeObjs.size(), 1u);
}

TEST_F(BuildingViewTest, AMissingAnchorIsLoggedAndOnlyThatPartGoesWithoutAView) {
    // A building object whose content lacks the floor's anchor.
    engine::GameObject* building = engine::GameObject::Create("WorkRoom_broken");
    engine::GameObject::Create("point")->transform()->SetParent(building->transform(), false);
    engine::GameObject::Create("Frame")->transform()->SetParent(building->transform(), false);
    // Puts the incomplete object in place of the work room's real one, along with its middle
    // point. This has to come before the first GetView, because views are made on request from
    // these entries.
    Ctrl().DicBuildingObj[BuildingType::WorkRoom] = building->transform();
    Ctrl().DicBuildingMid[BuildingType::WorkRoom] = building->transform()->Find("point");
    // The frame's anchor is present, so its view is made even though the same building lacks
    // another anchor.
    EXPECT_NE(Ctrl().GetView(B::WorkRoom_Frame), nullptr);
    EXPECT_EQ(Ctrl().GetView(B::WorkRoom_Floor), nullptr);
    EXPECT_TRUE(log.Contains("has no anchor \"Floor\" for WorkRoom_Floor"));
    // Messages about the part without a view do nothing.
    Ctrl().RefreshBuildStateView(Part(B::WorkRoom_Floor).buildItemData());
    // Nothing is expected afterwards: the check is that both calls return for a part that has no
    // view.
    Ctrl().OnCheckBuildEnd(Part(B::WorkRoom_Floor).buildItemData());
}

// The space ring's decoration: a ring standing at start shows built at once; one finished during play
// widens the camera and flies it to the ring, once.
TEST_F(BuildingViewTest, TheSpaceRingShowsBuiltAtStartOrFliesTheCameraToItOnceWhenFinishedInPlay) {
    // Changes the part data without sending the finish message by hand, so the test decides below
    // when the rings look at it again.
    auto finishRing = [] {
        for (B item : {B::SpaceRing_Ring_core, B::SpaceRing_Ring_post, B::SpaceRing_Ring_Frame})
            Part(item).BuildAll();
    };
    // Builds the least a ring needs: an animator whose controller knows the IsBuild flag. The ring
    // component is added last so that it finds the animator, and StartShow can be read straight
    // after it is added.
    auto ring = [] {
        engine::GameObject* go = engine::GameObject::Create("Ring");
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("IsBuild", engine::AnimatorParameterType::Bool).AddState("Idle", 1.0f);
        go->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        return go->AddComponent<SpaceRingHideCtrl>();
    };
    CameraCtrl& camera = *CameraViewMgr::Instance().cameraCtrl;

    // Made while the ring is unfinished, so it stands for a ring seen before its completion; its
    // animator stays off until there is something to show.
    SpaceRingHideCtrl* later = ring();
    EXPECT_FALSE(later->StartShow);
    Step(0.02f);
    EXPECT_FALSE(later->animator->enabled());
    finishRing();
    // Same object, but made after the parts are finished, so it shows as built without waiting for
    // a message.
    SpaceRingHideCtrl* standing = ring();
    EXPECT_TRUE(standing->StartShow);
    EXPECT_TRUE(standing->animator->GetBool("IsBuild"));
    // Finishing the parts did not change the earlier ring; it takes the message below to make it
    // look again.
    EXPECT_FALSE(later->animator->GetBool("IsBuild"));

    // A finished job: both re-evaluate; only the ring finished in play moves the camera.
    Send::SendMsg(SendType::BuildTaskFinish,
                  BuildItemData::AsArg(Part(B::SpaceRing_Ring_Frame).buildItemData()));
    EXPECT_TRUE(later->animator->enabled());
    EXPECT_TRUE(standing->animator->enabled());
    EXPECT_TRUE(camera.isLookOut);
    EXPECT_TRUE(camera.Wait) << "gestures held while the camera looks at the ring";
    // Puts the camera back by hand. Without this reset, a second flight could not be told from the
    // first.
    camera.LookOut(false);
    camera.Wait = false;
    // Another part's completion also reaches the rings, with the space ring still finished, so
    // this would repeat the flight if it were not limited to one.
    Send::SendMsg(SendType::BuildTaskFinish, BuildItemData::AsArg(Part(B::Cloister_Frame).buildItemData()));
    EXPECT_FALSE(camera.isLookOut) << "not a second time";
    EXPECT_FALSE(camera.Wait);
}

// The shipped content: in every theme every ordinary part has its object, anchor and one piece per step.
TEST_F(BuildingViewTest, EveryPartOfEveryThemeHasOnePiecePerStep) {
    for (int32_t world : {1, 2, 3}) {
        SCOPED_TRACE("world " + std::to_string(world));
        // SetUp has already booted world 1. The other worlds are chosen by saving both current ids
        // and then restarting the views, which read them.
        if (world > 1) {
            LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, world);
            LocalSave::SetInt(FactoryMgr::CURRENT_FACTORY_ID_KEY, world);
            RestartViews();
            Step(0.02f);
        }
        // Stops the test if the switch did not take effect; otherwise world 1 would be checked
        // again under another number.
        ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), world);
        for (const auto& [item, part] : Buildings().BuildingItemDataDic) {
            if (part->IsMeteorite()) continue;
            SCOPED_TRACE(engine::EnumName(item));
            BuildingView* view = Ctrl().GetView(item);
            ASSERT_NE(view, nullptr);
            // Compares the shipped object with the table: a part with MaxLevel 4 needs four
            // pieces, or its steps and its visible progress would not match.
            EXPECT_EQ(static_cast<int32_t>(view->views.size()), part->MaxLevel);
        }
        // Theme 1 has a merged model for every part that leaves one.
        if (world == 1) {
            // Asks the merge table which parts leave a model and looks each one up by its built
            // name, so a part added to the table without its prefab fails here.
            for (const auto& [item, part] : Buildings().BuildingItemDataDic) {
                if (BuildingViewCtrl::MergeClears(item).empty()) continue;
                EXPECT_NE(LocalAssetMgr::Instance().Load_Prefab(
                              "Merge/" + std::string(engine::EnumName(item)) + "_Merge_w1"),
                          nullptr)
                    << engine::EnumName(item);
            }
        }
        // Content faults skip a piece and write a log line instead of failing, so the log has to
        // be free of lines from both classes.
        EXPECT_FALSE(log.Contains("BuildingViewCtrl:"));
        EXPECT_FALSE(log.Contains("BuildingView:"));
    }
}

TEST_F(BuildingViewTest, TheWorldViewRoutesAPartsPanelAndRefreshToItsView) {
    BuildingItemData& part = Part(B::RestRoom_2_Frame);
    part.buildItemData()->SetState(BuildingState::Building);
    FactoryViewMgr& views = FactoryViewMgr::Instance();
    // A refresh of a part whose building has no views yet builds nothing.
    Send::SendMsg(SendType::RefreshBuildingView, B::RestRoom_2_Frame);
    // Checked before the view is requested below, since that request creates it.
    EXPECT_EQ(Ctrl().ViewDic.count(B::RestRoom_2_Frame), 0u);

    BuildingView* view = views.GetViewFromBuildingItemType(B::RestRoom_2_Frame);
    ASSERT_NE(view, nullptr);
    views.ShowBuildUI(&part);
    EXPECT_EQ(view->buildUI->buildUIShowState, BuildUIShowState::Res);
    // Half the cost finishes the first two of four pieces, so the routed refresh has to move the
    // anchor to piece 2.
    Deliver(part, TotalCost(part) / 2);
    Send::SendMsg(SendType::RefreshBuildingView, B::RestRoom_2_Frame);
    EXPECT_EQ(view->AnchorIndex(), 2);
    views.currentFactoryView->HideBuildUI();
    EXPECT_EQ(view->buildUI->buildUIShowState, BuildUIShowState::None);
}

TEST_F(BuildingViewTest, BuildPointMarkersAreReplacedByBuildPointsWhenTheirObjectIsMade) {
    engine::GameObject* root = engine::GameObject::Create("Lots");
    // The root stays inactive while it is put together. The component takes effect when the root
    // is activated, by which time its template path is set and the markers exist.
    root->SetActive(false);
    engine::GameObject* group = engine::GameObject::Create("Group");
    group->transform()->SetParent(root->transform(), false);
    group->AddComponent<BuildPointCreateProxy>();
    // The parent is set before the position, so the values given are world positions whatever the
    // parent's own placement is.
    auto marker = [&](const char* name, const char* tag, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetParent(group->transform(), false);
        go->transform()->SetPosition(at);
        return go;
    };
    marker("LotA", "BuildingItem", {1, 0, 2});
    marker("LotB", "BuildingItem", {-3, 0, 4});
    // Has no marker tag, so it must survive the replacement unchanged.
    marker("Sign", "Untagged", {0, 0, 0});
    root->AddComponent<BuildPointCreateMain>()->objPoint = "Space/Cloister_Frame_1_w1";
    root->SetActive(true);

    std::vector<std::string> names;
    for (engine::Transform* child : group->transform()->children()) {
        names.push_back(child->gameObject()->name() + ":" + child->gameObject()->tag());
        if (child->gameObject()->name() == "LotB") {
            // The build point has to stand exactly where its marker stood.
            EXPECT_EQ(child->position(), engine::Vector3(-3, 0, 4));
        }
    }
    // The sign was added last but is now first: both markers are gone and their build points were
    // appended behind it, in marker order, keeping the names but carrying a new tag.
    EXPECT_EQ(names, (std::vector<std::string>{"Sign:Untagged", "LotA:BuildPoint", "LotB:BuildPoint"}));
    EXPECT_NE(group->transform()->Find("LotA/Shape0"), nullptr) << "a copy of the template";
}

}  // namespace
