/*
 * Checks that a state packaged with child states passes enter, logic and exit on to them, parent
 * first and then the children in the order added. Callbacks append to one trace, which is compared
 * as a whole after the machine has left the state and come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"
#include "framework/PackageState.h"

namespace {

enum class Sid : int32_t { A, B };
using Package = Tarvik::PackageState<Sid, std::string>;
using Trace = std::vector<std::string>;

std::unique_ptr<Package> Traced(Trace& t, const std::string& name) {
    // The trace is captured by reference and must outlive the state, while the name is copied
    // because the argument may be a temporary.
    return std::make_unique<Package>([&t, name](engine::fsm::State&) { t.push_back("enter " + name); },
                                     [&t, name](engine::fsm::State&) { t.push_back("logic " + name); },
                                     [&t, name](engine::fsm::State&) { t.push_back("exit " + name); });
}

TEST(PackageStateTest, ChildrenFollowTheParentEveryTimeAndHaveNoMachine) {
    Trace trace;
    engine::fsm::StateMachine<Sid, std::string> m;
    auto walk = Traced(trace, "walk");
    auto anim = Traced(trace, "anim");
    // Taken before the move empties anim. The pointer stays valid because walk owns the child and
    // the machine owns walk.
    Package* animRaw = anim.get();
    walk->AddPackageState(std::move(anim)).AddPackageState(Traced(trace, "sound"));
    m.AddState(Sid::A, std::move(walk));
    m.AddState(Sid::B);
    // This transition has no condition, so the next OnLogic in B takes it and also runs the logic
    // of A in the same call. The trace therefore ends with both an enter and a logic round.
    m.AddTransition(Sid::B, Sid::A);
    m.Init();
    m.OnLogic();
    m.RequestStateChange(Sid::B);
    m.OnLogic();  // back into A: the children are entered again
    EXPECT_EQ(trace, (Trace{"enter walk", "enter anim", "enter sound", "logic walk", "logic anim",
                            "logic sound", "exit walk", "exit anim", "exit sound", "enter walk", "enter anim",
                            "enter sound", "logic walk", "logic anim", "logic sound"}));
    EXPECT_EQ(animRaw->fsm(), nullptr);
    EXPECT_NE(m.GetState(Sid::A)->fsm(), nullptr);
}

}  // namespace
