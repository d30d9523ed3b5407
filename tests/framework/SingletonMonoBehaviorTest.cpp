/*
 * Checks that a scene singleton is created on demand, found when already placed, kept unique and
 * replaced after its destruction, and that routines on the CoDelegator host stop without
 * disturbing those of other components. Time moves only through the fixture's runtime: a destroyed
 * object goes away, and a waiting routine continues, when a test steps it.
 */
#include "framework/SingletonMonoBehavior.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "framework/CoDelegator.h"
#include "tests/support/KernelFixture.h"

namespace {

class ResearcherMgrStub : public SingletonMonoBehavior<ResearcherMgrStub> {};

class SceneSingletonTest : public KernelFixture {};

TEST_F(SceneSingletonTest, InstanceCreatesAnObjectNamedAfterTheClassOnce) {
    ResearcherMgrStub& first = ResearcherMgrStub::Instance();
    EXPECT_EQ(first.gameObject()->name(), "ResearcherMgrStub");
    EXPECT_EQ(&ResearcherMgrStub::Instance(), &first);
    EXPECT_EQ(log.CountOf(engine::LogType::Warning), 0u);
}

TEST_F(SceneSingletonTest, InstanceFindsTheComponentAlreadyInTheScene) {
    engine::GameObject* go = engine::GameObject::Create("Managers");
    auto* placed = go->AddComponent<ResearcherMgrStub>();
    EXPECT_EQ(&ResearcherMgrStub::Instance(), placed);
    // The placed component sits on "Managers", so an object with the class name would mean that
    // Instance had created a second one.
    EXPECT_EQ(engine::GameObject::Find("ResearcherMgrStub"), nullptr);
}

TEST_F(SceneSingletonTest, SecondComponentDestroysItselfAndItsObject) {
    engine::GameObject* firstGo = engine::GameObject::Create("First");
    auto* first = firstGo->AddComponent<ResearcherMgrStub>();
    engine::GameObject* secondGo = engine::GameObject::Create("Second");
    secondGo->AddComponent<ResearcherMgrStub>();
    // The Ref turns false once its object is destroyed, so the check after the step never touches
    // the raw pointer.
    engine::Ref<engine::GameObject> secondRef(secondGo);
    runtime->Step(0.02f);  // the destroy takes effect at the end of the frame
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(&ResearcherMgrStub::Instance(), first);
    // The text has to match the logged spelling, "destory" included.
    EXPECT_EQ(log.Count("has instance destory ResearcherMgrStub", engine::LogType::Warning), 1u);
}

TEST_F(SceneSingletonTest, DestroyedInstanceIsReplacedOnNextAccess) {
    engine::Ref<ResearcherMgrStub> first(&ResearcherMgrStub::Instance());
    engine::Object::Destroy(first->gameObject());
    runtime->Step(0.02f);
    EXPECT_FALSE(first);
    ResearcherMgrStub& second = ResearcherMgrStub::Instance();
    EXPECT_EQ(second.gameObject()->name(), "ResearcherMgrStub");
}

// A researcher-like component that runs its own routine.
class SelfRunner : public engine::Behaviour {};

// Counts once when started and once for each later frame, so a start and two steps give 3. It
// never ends by itself, and the counter must outlive it.
engine::Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

TEST_F(SceneSingletonTest, StopAllOnTheHostSparesRoutinesOfOtherComponents) {
    int hostTicks = 0, hostTicks2 = 0, ownTicks = 0;
    CoDelegator::StartRoutine(CountFrames(&hostTicks));
    engine::RoutineHandle second = CoDelegator::StartRoutine(CountFrames(&hostTicks2));
    auto* own = engine::GameObject::Create("Researchers")->AddComponent<SelfRunner>();
    own->StartCoroutine(CountFrames(&ownTicks));
    runtime->StepFrames(3, 0.02f);

    CoDelegator::StopRoutine(second);
    const int stoppedAt = hostTicks2;
    runtime->StepFrames(2, 0.02f);
    EXPECT_EQ(hostTicks2, stoppedAt);

    CoDelegator::Instance().StopAllCoroutines();
    // Both counts are taken after the stop, so the three further frames must add 0 for the host
    // and 3 for the component that runs its own routine.
    const int hostAt = hostTicks, ownAt = ownTicks;
    runtime->StepFrames(3, 0.02f);
    EXPECT_EQ(hostTicks, hostAt);
    EXPECT_EQ(ownTicks, ownAt + 3);
}

// The world's host stops a routine also through the routine object it started, and by name.
TEST_F(SceneSingletonTest, HostStopsARoutineByItsObjectAndByItsName) {
    int kept = 0, namedA = 0, namedB = 0, other = 0;
    // Kept in a variable because StopRoutine below finds the routine through this object.
    engine::Routine routine = CountFrames(&kept);
    CoDelegator::StartRoutine(routine);
    CoDelegator::StartRoutine(CountFrames(&namedA).Named("BuildShow"));
    CoDelegator::StartRoutine(CountFrames(&namedB).Named("BuildShow"));
    CoDelegator::StartRoutine(CountFrames(&other).Named("Music"));
    runtime->StepFrames(2, 0.02f);
    EXPECT_EQ((std::vector<int>{kept, namedA, namedB, other}), (std::vector<int>{3, 3, 3, 3}));

    CoDelegator::StopRoutine(routine);
    // A name stops every routine that carries it: both BuildShow counters stay at 3 while Music
    // goes on to 5.
    CoDelegator::StopRoutine("BuildShow");
    runtime->StepFrames(2, 0.02f);
    EXPECT_EQ((std::vector<int>{kept, namedA, namedB, other}), (std::vector<int>{3, 3, 3, 5}));
}

}  // namespace
