/*
 * Checks the rules by which ResearchInterMgr offers interaction points to researchers, and the
 * state that each ResearchInterCtrl keeps. A registered point can be offered, reserved and used,
 * and it rests for a cooldown once its user releases it. Whether it is offered depends on that
 * state, on its being built and near walkable ground, and on how many points with the same
 * multiplier are in use. Ordinary and meteorite points sit in separate lists but share the use
 * counts. The fixture supplies ground, materials and points, and time passes by stepping the
 * runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/RefDataMgr.h"
#include "research/RefResearchInterCooldown.h"
#include "research/ResearchInterCtrl.h"
#include "research/ResearchInterMgr.h"
#include "research/ResearchRegistration.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::Vector3;

class ResearchInterMgrTest : public KernelFixture {
protected:
    ResearchInterMgrTest() {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        ResearchInterMgr::Instance().Init();
        // Walkable ground of tag 1 along the x axis, one node per unit.
        for (int32_t x = -10; x <= 10; ++x)
            graph.SetTag(graph.AddNode(Vector3(static_cast<float>(x), 0, 0)), 1);
        // CanWalk() searches the active graph, so the ground has to be in place before a point is
        // asked.
        graph.SetActive();
        construction = std::make_unique<engine::Material>("UpGrade");
        construction->SetResourcePath(ResearchInterCtrl::ConstructionMaterialPath);
        finished = std::make_unique<engine::Material>("Wall");
        finished->SetResourcePath("Material/Wall");
    }
    ~ResearchInterMgrTest() override { RefDataMgr::ClearAll(); }

    static ResearchInterMgr& Mgr() { return ResearchInterMgr::Instance(); }

    // A point of kind K with its multiplier at (x, 0, 0), registered as its building part would.
    template <class K = ComputerCtrl>
    K* Point(float interMul, float x = 0.0f, bool meteorite = false, bool registered = true) {
        // Built inactive and then shown, as a template is: the fields are in place when the point wakes.
        engine::GameObject* go = engine::GameObject::Create("point " + std::to_string(points.size()));
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(x, 0, 0));
        K* p = go->AddComponent<K>();
        p->InterMul = interMul;
        p->IsMeteorite = meteorite;
        go->SetActive(true);
        points.push_back(p);
        if (registered) Mgr().AddCtrl(p);
        return p;
    }
    engine::Transform* Researcher() {
        return engine::GameObject::Create("researcher " + std::to_string(++researchers))->transform();
    }
    // Advances in steps of 0.5 s, rounding a length in between up, so 0.7 runs two steps. The
    // small margin keeps a rounding error in s from adding a step: for 0.5 the loop runs once,
    // since 0.5 < 0.4999 fails.
    void Seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += 0.5f)
            runtime->Step(0.5f);
    }
    static std::vector<ResearchInterCtrl*> Offered() { return Mgr().GetAvailableInteractionPoints(); }

    engine::NavGraph graph;
    std::unique_ptr<engine::Material> construction;
    std::unique_ptr<engine::Material> finished;
    // The points belong to their game objects, so this list holds plain pointers and frees
    // nothing; its size also numbers the object names.
    std::vector<ResearchInterCtrl*> points;
    int32_t researchers = 0;
};

TEST_F(ResearchInterMgrTest, EachKindKnowsWhatItIsFor) {
    struct Case {
        ResearchInterCtrl* point;
        InterType type;
        InteractionCategory category;
    };
    const Case cases[] = {
        {Point<DazeCtrl>(1), InterType::Daze, InteractionCategory::Work},
        {Point<ComputerCtrl>(1), InterType::Computer, InteractionCategory::Work},
        {Point<BedCtrl>(1), InterType::Bed, InteractionCategory::Rest},
        {Point<PlantCultivationCtrl>(1), InterType::PlantCultivation, InteractionCategory::Work},
        {Point<BoxCtrl>(1), InterType::Box, InteractionCategory::Work},
        {Point<CabinetCtrl>(1), InterType::Cabinet, InteractionCategory::Work},
        {Point<BatteryCtrl>(1), InterType::Battery, InteractionCategory::Work},
        {Point<WorkbenchCtrl>(1), InterType::Workbench, InteractionCategory::Work},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        EXPECT_EQ(c.point->ctrlType(), c.type);
        EXPECT_EQ(c.point->category, c.category);
        EXPECT_EQ(c.point->GetTypePriority(), static_cast<int32_t>(c.type));
        EXPECT_EQ(ResearchInterCtrl::GetCategory(c.type), c.category);
    }
    EXPECT_EQ(ResearchInterCtrl::GetCategory(InterType::None), InteractionCategory::None);
    // The value 9 is none of the kinds in the table above, and such a value maps to None instead
    // of defaulting to Work.
    EXPECT_EQ(ResearchInterCtrl::GetCategory(static_cast<InterType>(9)), InteractionCategory::None);
}

// The limit is three users per multiplier. With two in use, the free points of the 2.0 group stay
// on offer; the third use hides d although d itself is free, and the 1.5 group is untouched. One
// release brings the count back to 2 and d returns.
TEST_F(ResearchInterMgrTest, ThreeInUseAtOneMultiplierHideThatGroupUntilOneIsReleased) {
    ResearchInterCtrl* a = Point(2.0f, 1);
    ResearchInterCtrl* b = Point(2.0f, 2);
    ResearchInterCtrl* c = Point(2.0f, 3);
    ResearchInterCtrl* d = Point(2.0f, 4);
    ResearchInterCtrl* other = Point(1.5f, 5);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{a, b, c, d, other}));

    engine::Transform* users[] = {Researcher(), Researcher(), Researcher()};
    a->UsePoint(users[0]);
    b->UsePoint(users[1]);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{c, d, other}));  // two in use: still offered
    c->UsePoint(users[2]);
    EXPECT_EQ(Mgr().GetInterMulCount(2.0f), 3);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{other}));
    EXPECT_EQ(Mgr().GetAvailableInteractionPointsByCategory(InteractionCategory::Work),
              (std::vector<ResearchInterCtrl*>{other}));

    b->ReleasePoint(users[1]);
    EXPECT_EQ(Mgr().GetInterMulCount(2.0f), 2);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{d, other}));  // b rests after its use
    a->ReleasePoint(users[0]);
    c->ReleasePoint(users[2]);
    EXPECT_EQ(Mgr().GetInterMulCount(2.0f), 0);
    EXPECT_TRUE(Mgr().GetAllInterMulCounts().empty());  // no key stays at 0
}

// The multiplier decides first, then registration: bedHigh and high tie at 3.0 and keep the order
// in which they were added. The category queries filter this same sequence.
TEST_F(ResearchInterMgrTest, OffersRunFromTheHighestMultiplierDownInRegistrationOrder) {
    ResearchInterCtrl* low = Point(1.0f, 1);
    ResearchInterCtrl* bedHigh = Point<BedCtrl>(3.0f, 2);
    ResearchInterCtrl* mid = Point(1.5f, 3);
    ResearchInterCtrl* high = Point(3.0f, 4);
    ResearchInterCtrl* midDaze = Point<DazeCtrl>(1.5f, 5);  // registers itself once enabled; no second entry
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{bedHigh, high, mid, midDaze, low}));
    EXPECT_EQ(Mgr().GetAvailableInteractionPointsByCategory(InteractionCategory::Rest),
              (std::vector<ResearchInterCtrl*>{bedHigh}));
    EXPECT_EQ(Mgr().GetAvailableInteractionPointsByCategory(InteractionCategory::Work),
              (std::vector<ResearchInterCtrl*>{high, mid, midDaze, low}));
    // midDaze is the fifth point and numbering starts at 0, so 4 shows that registering it twice
    // used up one number.
    EXPECT_EQ(midDaze->ID, 4);
}

TEST_F(ResearchInterMgrTest, APointUnderConstructionIsNeverOfferedAndReadinessSticksOnceBuilt) {
    ResearchInterCtrl* p = Point(1.0f, 1);
    auto* renderer = p->gameObject()->AddComponent<engine::MeshRenderer>();
    // The renderer is attached before readiness is first asked for, because a positive answer is
    // kept, and a point without a renderer counts as ready once it is active, as the hidden one
    // below shows.
    p->meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    renderer->SetSharedMaterial(construction.get());
    EXPECT_FALSE(p->IsReady());
    EXPECT_TRUE(Offered().empty());

    renderer->SetSharedMaterial(finished.get());
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{p}));
    renderer->SetSharedMaterial(construction.get());  // shown under construction again: still ready
    EXPECT_TRUE(p->IsReady());
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{p}));
    // Reset() drops the kept answer, and since the renderer still shows the construction material,
    // the next query finds the point unready.
    p->Reset();  // until reset
    EXPECT_FALSE(p->IsReady());

    ResearchInterCtrl* hidden = Point(1.0f, 2);
    hidden->gameObject()->SetActive(false);
    // A negative answer is not kept: the same point is asked again once it is shown, and is then
    // ready.
    EXPECT_FALSE(hidden->IsReady());
    hidden->gameObject()->SetActive(true);
    EXPECT_TRUE(hidden->IsReady());
}

TEST_F(ResearchInterMgrTest, OnlyPointsWithinAUnitOfWalkableGroundOfTagOneOrThreeAreOffered) {
    struct Case {
        const char* what;
        Vector3 at;
        bool offered;
    };
    // Extra ground: a tag-3 node at z = 5, a tag-2 node at z = -5, an unwalkable tag-1 node at z = 10.
    graph.SetTag(graph.AddNode(Vector3(0, 0, 5)), 3);
    graph.SetTag(graph.AddNode(Vector3(0, 0, -5)), 2);
    const int32_t blocked = graph.AddNode(Vector3(0, 0, 10));
    graph.SetTag(blocked, 1);
    graph.SetWalkable(blocked, false);
    // A node has to qualify by both tag and walkability. At (3, 0, 0.9) the tag-1 node at x = 3 is
    // 0.9 away and within reach; at z = 1.1 it is not. The last two cases stand exactly on a node
    // that fails by tag or by walkability, and the nearest qualifying node is 5 units off.
    const Case cases[] = {
        {"on a tag-1 node", Vector3(3, 0, 0), true},
        {"0.9 beside it", Vector3(3, 0, 0.9f), true},
        {"1.1 beside it", Vector3(3, 0, 1.1f), false},
        {"on a tag-3 node", Vector3(0, 0, 5.5f), true},
        {"on a tag-2 node only", Vector3(0, 0, -5), false},
        {"on an unwalkable node only", Vector3(0, 0, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResearchInterCtrl* p = Point(1.0f);
        // Point() places it at the origin, on good ground, so it must be moved before the first
        // CanWalk(), which would keep a positive answer.
        p->transform()->SetPosition(c.at);
        EXPECT_EQ(p->CanWalk(), c.offered);
        auto offered = Offered();
        EXPECT_EQ(std::find(offered.begin(), offered.end(), p) != offered.end(), c.offered);
        Mgr().RemoveCtrl(p);
    }
}

TEST_F(ResearchInterMgrTest, WithoutGroundNothingIsWalkableAndWalkabilitySticksOnceFound) {
    ResearchInterCtrl* p = Point(1.0f, 2);
    EXPECT_TRUE(p->CanWalk());
    engine::NavGraph empty;
    // The empty graph replaces the fixture's as the active one, so a fresh search finds no node;
    // the kept answer hides this until Reset().
    empty.SetActive();
    EXPECT_TRUE(p->CanWalk());  // found once, kept until reset
    p->Reset();
    EXPECT_FALSE(p->CanWalk());
}

TEST_F(ResearchInterMgrTest, OnlyItsUserReleasesAPointAndThenItRestsForItsKindsCooldown) {
    ResearchInterCtrl* battery = Point<BatteryCtrl>(1.0f, 1);
    engine::Transform* user = Researcher();
    engine::Transform* stranger = Researcher();
    battery->UsePoint(user);
    EXPECT_FALSE(battery->CanUse());
    // A release by anyone but the user is ignored entirely: the user stays, no cooldown starts and
    // the use still counts.
    battery->ReleasePoint(stranger);
    EXPECT_EQ(battery->user.Get(), user);
    EXPECT_FALSE(battery->IsInCooldown());
    EXPECT_EQ(Mgr().GetInterMulCount(1.0f), 1);

    battery->ReleasePoint(user);
    // The expected time is read from the table, so the test follows a change of that row; a row
    // for Battery has to exist for this lookup.
    const float table = static_cast<float>(RefResearchInterCooldown::cacheMap.Find(InterType::Battery)->Time);
    EXPECT_FLOAT_EQ(battery->GetCooldownTime(), table);
    EXPECT_TRUE(battery->IsInCooldown());
    EXPECT_FALSE(battery->CanUse());
    Seconds(table - 0.5f);
    EXPECT_TRUE(battery->IsInCooldown());
    Seconds(0.5f);
    EXPECT_FALSE(battery->IsInCooldown());
    EXPECT_TRUE(battery->CanUse());
}

TEST_F(ResearchInterMgrTest, AKindWithoutACooldownRowRestsThirtySeconds) {
    // Without its entry in the manager's map the kind falls back to 30 seconds: the point is still
    // resting after 59 half-second steps and free after the 60th.
    Mgr().defaultCooldownTimes.erase(InterType::Box);
    ResearchInterCtrl* box = Point<BoxCtrl>(1.0f, 1);
    engine::Transform* user = Researcher();
    box->UsePoint(user);
    box->ReleasePoint(user);
    EXPECT_FLOAT_EQ(box->GetCooldownTime(), 30.0f);
    Seconds(29.5f);
    EXPECT_TRUE(box->IsInCooldown());
    Seconds(0.5f);
    EXPECT_FALSE(box->IsInCooldown());
}

TEST_F(ResearchInterMgrTest, AReservedPointIsOfferedToNobodyElseButStillUsable) {
    ResearchInterCtrl* p = Point(1.0f, 1);
    ResearchInterCtrl* bed = Point<BedCtrl>(1.0f, 2);
    // A reservation keeps a point out of the offers, yet CanUse() stays true, so the researcher on
    // the way there can still take it on arrival.
    p->SetPathFinder(Researcher());
    bed->SetPathFinder(Researcher());
    EXPECT_TRUE(Offered().empty());
    EXPECT_TRUE(Mgr().GetAvailableInteractionPointsByCategory(InteractionCategory::Rest).empty());
    EXPECT_TRUE(p->CanUse());
    EXPECT_FALSE(p->CanPathFinder());
    p->ReleasePathFinder();
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{p}));
}

TEST_F(ResearchInterMgrTest, RegistrationNumbersEachListAndRaisesTheHighestMultiplierOnly) {
    ResearchInterCtrl* a = Point(1.2f, 1);
    ResearchInterCtrl* b = Point(2.5f, 2);
    ResearchInterCtrl* m1 = Point(9.0f, 3, true);
    ResearchInterCtrl* m2 = Point<BedCtrl>(1.2f, 4, true);
    Mgr().AddCtrl(a);   // already registered: ignored
    Mgr().AddCtrl(m1);  // likewise
    Mgr().AddCtrl(nullptr);
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    // Meteorite points are numbered separately from ordinary ones, each list from 0, and the
    // repeated and null registrations above use up no number.
    EXPECT_EQ(m1->ID, 0);
    EXPECT_EQ(m2->ID, 1);
    EXPECT_EQ(Mgr().Ctrls(), (std::vector<ResearchInterCtrl*>{a, b}));
    EXPECT_EQ(Mgr().MeteoriteCtrls(), (std::vector<ResearchInterCtrl*>{m1, m2}));
    EXPECT_FLOAT_EQ(Mgr().MaxInterMul, 2.5f);  // meteorite points do not count
    EXPECT_FLOAT_EQ(Mgr().GetMetInterMul(), 7.5f);
    // The two groups are 1.2 and 2.5; m1 adds none for its 9.0.
    EXPECT_EQ(Mgr().m_InterMulGroups.size(), 2u);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{b, a}));

    Mgr().RemoveCtrl(b);
    EXPECT_EQ(Mgr().m_InterMulGroups.count(2.5f), 0u);  // its emptied group is gone
    EXPECT_FLOAT_EQ(Mgr().MaxInterMul, 2.5f);           // the highest never falls
}

TEST_F(ResearchInterMgrTest, MeteoritePointsIgnoreTheGroupLimitButTheirUseCountsTowardIt) {
    ResearchInterCtrl* ordinary = Point(2.0f, 1);
    std::vector<ResearchInterCtrl*> site;
    for (int32_t i = 0; i < 4; ++i)
        site.push_back(Point(2.0f, static_cast<float>(2 + i), true));
    for (int32_t i = 0; i < 3; ++i)
        site[static_cast<size_t>(i)]->UsePoint(Researcher());
    // The three used sites bring the shared count at 2.0 to the limit, yet the fourth is still
    // offered by the meteorite query.
    EXPECT_EQ(Mgr().GetAvailableInteractionPointsByCategoryMeteorite(InteractionCategory::Work),
              (std::vector<ResearchInterCtrl*>{site[3]}));
    EXPECT_TRUE(Mgr().GetAvailableInteractionPointsByCategoryMeteorite(InteractionCategory::Rest).empty());
    EXPECT_TRUE(Offered().empty()) << "three meteorite points in use at 2.0 hide the ordinary 2.0 group";
    (void)ordinary;
}

// The world change frees every point the old world's researchers held and forgets all of them, so the
// theme's scene comes back clean when a later world uses it.
TEST_F(ResearchInterMgrTest, TheWorldChangeFreesAndForgetsEveryPoint) {
    ResearchInterCtrl* used = Point(1.5f, 1);
    ResearchInterCtrl* reserved = Point(1.5f, 2);
    ResearchInterCtrl* resting = Point(1.5f, 3);
    ResearchInterCtrl* meteorite = Point(4.0f, 4, true);
    engine::Transform* r = Researcher();
    ASSERT_EQ(Offered().size(), 3u);  // readiness and ground found while they are free
    // The points enter the reset in different states: in use, reserved, in cooldown, and in use as
    // a meteorite point.
    used->UsePoint(Researcher());
    reserved->SetPathFinder(Researcher());
    resting->UsePoint(r);
    resting->ReleasePoint(r);
    meteorite->UsePoint(Researcher());
    ASSERT_TRUE(meteorite->IsReady() && meteorite->CanWalk());
    // The fields are read directly, since calling IsReady() here would fill them in and prove
    // nothing about Offered(). The meteorite point needed the calls above because it is not part
    // of the ordinary offer.
    ASSERT_TRUE(used->isReady && used->isCanWalk);

    Mgr().OnReset();
    for (ResearchInterCtrl* p : {used, reserved, resting, meteorite}) {
        SCOPED_TRACE(p->name());
        EXPECT_EQ(p->user.Get(), nullptr);
        EXPECT_TRUE(p->CanPathFinder());
        EXPECT_FALSE(p->IsInCooldown());
        // Fields again, not methods: the points are active and stand on walkable ground, so
        // IsReady() or CanWalk() would set the flags once more.
        EXPECT_FALSE(p->isReady);
        EXPECT_FALSE(p->isCanWalk);
    }
    EXPECT_TRUE(Mgr().Ctrls().empty());
    EXPECT_TRUE(Mgr().MeteoriteCtrls().empty());
    EXPECT_TRUE(Mgr().m_InterMulGroups.empty());
    EXPECT_TRUE(Mgr().GetAllInterMulCounts().empty());
    // The highest multiplier survives the reset, and it is 1.5 because the meteorite point at 4.0
    // did not count toward it.
    EXPECT_FLOAT_EQ(Mgr().MaxInterMul, 1.5f);

    // The scene set up again registers its points afresh, numbered from 0, all free.
    for (ResearchInterCtrl* p : {reserved, used, meteorite})
        Mgr().AddCtrl(p);
    // The points were added back in another order, so the numbers must follow the new registration
    // and not the old one, where used came first.
    EXPECT_EQ(reserved->ID, 0);
    EXPECT_EQ(used->ID, 1);
    EXPECT_EQ(meteorite->ID, 0);
    EXPECT_EQ(Offered(), (std::vector<ResearchInterCtrl*>{reserved, used}));
}

TEST_F(ResearchInterMgrTest, ABedFindsItsSleepingPlaceAndTemplatesCarryThePointsFields) {
    // The component types have to be known by name before a template that names them is parsed and
    // instantiated.
    RegisterResearchComponents();
    // The meshRenderer entry names an object, and the instance must resolve it to the renderer on
    // Desk, the computer's parent. The Bunk entry sets no sleeping place: BedCtrl finds the child
    // called Point by itself.
    auto tmpl = engine::GameObjectTemplate::Parse("Prefab/Test/Room", "room.json", R"({
        "name": "Room",
        "children": [
            {"name": "Desk", "components": [{"type": "MeshRenderer"}],
             "children": [{"name": "Computer", "components": [
                 {"type": "ComputerCtrl", "InterMul": 1.8, "meshRenderer": "Desk"}]}]},
            {"name": "Bunk", "components": [{"type": "BedCtrl", "IsMeteorite": true}],
             "children": [{"name": "Point"}]},
            {"name": "Spot", "components": [{"type": "DazeCtrl", "radius": 0.8}]}
        ]})");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* room = engine::Instantiate(tmpl.get());
    ASSERT_NE(room, nullptr);
    auto* computer = room->transform()->Find("Desk/Computer")->gameObject()->GetComponent<ComputerCtrl>();
    auto* bed = room->transform()->Find("Bunk")->gameObject()->GetComponent<BedCtrl>();
    auto* spot = room->transform()->Find("Spot")->gameObject()->GetComponent<DazeCtrl>();
    ASSERT_TRUE(computer && bed && spot);
    EXPECT_FLOAT_EQ(computer->InterMul, 1.8f);
    EXPECT_EQ(computer->meshRenderer.Get(),
              room->transform()->Find("Desk")->gameObject()->GetComponent<engine::MeshRenderer>());
    EXPECT_TRUE(bed->IsMeteorite);
    EXPECT_EQ(bed->transSleepPoint.Get(), room->transform()->Find("Bunk/Point"));
    EXPECT_FLOAT_EQ(spot->radius, 0.8f);
    // Only the daze spot registered itself; the others wait for their building part.
    EXPECT_EQ(Mgr().Ctrls(), (std::vector<ResearchInterCtrl*>{spot}));
}

}  // namespace
