// The coordinator's start, its cycles' background preparation (start tier, fallback, default recovery,
// upgrades within the budget) and plan reloads, on the simulated bridge.
#include <map>
#include <string>
#include <vector>

#include "QuillHarness.h"

using namespace quilltest;

namespace {

class QuillPreparationTest : public QuillCoordinatorFixture {};

// The numbers after "backoff=" of every "WaitingForDefault" line.
std::vector<std::string> Backoffs(const KeptLog& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Starting("WaitingForDefault ")) {
        // Takes everything up to the end of the line, so the tests rely on "backoff=" being the
        // last field of each such line.
        auto at = line.find("backoff=");
        out.push_back(line.substr(at + 8));
    }
    return out;
}

std::string Field(const std::string& line, const std::string& key) {
    auto at = line.find(key + "=");
    if (at == std::string::npos) return "<none>";
    at += key.size() + 1;
    // If the field is the last one, find returns npos; the length is then huge and substr stops at
    // the end of the line.
    return line.substr(at, line.find(' ', at) - at);
}

}  // namespace

TEST_F(QuillPreparationTest, WithoutAPlanItLogsOneErrorAndNeverWorks) {
    plan = nullptr;
    Start();
    coordinator->OnMaxInitialized();
    EXPECT_EQ(planRequests, 1) << "a second start does nothing";
    EXPECT_EQ(logger->Count("PlanInvalid noValidDefault errors=", 'E'), 1u);
    Run(10.0);
    EXPECT_FALSE(coordinator->IsReady());
    EXPECT_FALSE(coordinator->HasShowableCandidate());
    // -1 stands for no selected advert, which keeps it apart from a real revenue of 0.
    EXPECT_EQ(coordinator->GetSelectedRevenue(), -1.0);
    EXPECT_EQ(QuillBridgeNative::LoadCount(), 0);
    coordinator->RequestPlanReload();
    Step();
    EXPECT_EQ(planRequests, 1) << "reload requests are ignored";

    // The call returns false at once, but the host hears of the failure on the next frame. A
    // caller is thus never called back in the middle of its own StartShow.
    EXPECT_FALSE(coordinator->StartShow(QuillShowPurpose::Interstitial, RewardShowType::None));
    EXPECT_EQ(host.Count("ShowFailed"), 0u) << "never inside the call";
    Step();
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowFailed#1"});
    EXPECT_EQ(logger->Count("PlanInvalid", 'E'), 1u);
}

TEST_F(QuillPreparationTest, AShutDownCoordinatorIgnoresStartTicksAndQueuedEvents) {
    Make();
    coordinator->Shutdown();
    coordinator->OnMaxInitialized();
    EXPECT_EQ(planRequests, 0);
    EXPECT_TRUE(logger->Has("Shutdown", 'I'));
    // Sent after the shutdown: the event must be neither logged nor left waiting in the queue.
    QuillBridgeNative::SendEvent(0, {{"event", "Diagnostic"}, {"detail", "late"}});
    Run(1.0);
    EXPECT_FALSE(logger->Has("NativeDiagnostic"));
    EXPECT_EQ(coordinator->PendingNativeEvents(), 0u);
}

// The start tier is the unit of the plan with the best recorded value. In the last row "gone" has
// the highest value, 30, but is not in the plan, so B with 9 wins over A with 4.
TEST_F(QuillPreparationTest, TheStartTierComesFromTheFillHistory) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> history;  // recorded oldest first
        std::map<std::string, double> fills;                  // revenue per unit; missing: fails
        std::vector<std::string> issued;                      // "unit:reason" in order
        std::string round;                                    // round id of every load
    } cases[] = {
        {"empty history starts at the default", {}, {{kC, 0.012}}, {"unit-c:DefaultStart"}, "1"},
        {"history names B", {{kB, 6.0}}, {{kB, 0.006}}, {"unit-b:HistoryStart", "unit-a:Upgrade"}, "1"},
        {"B fails: C in the same round",
         {{kB, 6.0}},
         {{kC, 0.012}},
         {"unit-b:HistoryStart", "unit-c:Fallback"},
         "1"},
        {"best recorded value wins",
         {{kA, 4.0}, {kB, 9.0}, {"gone", 30.0}},
         {{kB, 0.009}},
         {"unit-b:HistoryStart", "unit-a:Upgrade"},
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Writes through the same persistence the coordinator reads, so it has to happen before
        // Start.
        FillHistoryStore seed(persistence, 3);
        for (const auto& [unit, value] : c.history)
            seed.Record(unit, value, 1);
        for (const char* unit : {kA, kB, kC}) {
            auto fill = c.fills.find(unit);
            if (fill != c.fills.end()) {
                Fills(unit, fill->second);
            } else {
                Fails(unit);
            }
        }
        Start();
        Run(3.0);
        // A fallback or an upgrade stays in the round that the start tier opened, so each load
        // shows the same round id.
        for (const auto& line : logger->Starting("Issued "))
            EXPECT_EQ(Field(line, "round"), c.round);
        EXPECT_EQ(IssuedWithReasons(), c.issued);
    }
}

TEST_F(QuillPreparationTest, AFailingDefaultIsRetriedWithABackOffThatDoublesToThirtyTwoSeconds) {
    Fails(kC, 0.1);
    Start();
    Run(2.0);
    EXPECT_FALSE(logger->Has("Fallback")) << "the start tier was the default";
    // The seven expected waits add up to 2+4+8+16+32+32+32 = 126 seconds, so 200 leaves ample
    // room. Further entries are cut off below.
    Run(200.0);
    std::vector<std::string> backoffs = Backoffs(*logger);
    ASSERT_GE(backoffs.size(), 7u);
    backoffs.resize(7);
    EXPECT_EQ(backoffs, (std::vector<std::string>{"2s", "4s", "8s", "16s", "32s", "32s", "32s"}));
    EXPECT_FALSE(coordinator->IsReady());
    EXPECT_EQ(coordinator->CurrentCycle()->State(), QuillCycleState::Preparing);
    EXPECT_TRUE(coordinator->CurrentCycle()->IsWaitingForDefault());

    // The default fills again: the waiting cycle recovers and is prepared.
    Fills(kC, 0.001);
    Fills(kB, 0.002);
    Fills(kA, 0.003);
    // The cycle may be at the start of a 32 second wait when the fill becomes possible, so the
    // limit must be longer than that.
    EXPECT_TRUE(Prepared(40.0));
    EXPECT_TRUE(coordinator->IsReady());
}

TEST_F(QuillPreparationTest, ALostAdvertStartsTheBackgroundRecoveryAtOnceThenBacksOff) {
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    ASSERT_EQ(coordinator->Candidates().size(), 1u);
    // Changed only after the first advert has loaded, so it is the recovery loads that fail.
    Fails(kC, 0.1);
    QuillBridgeNative::LoseAdvert(coordinator->Candidates()[0]->Generation());
    // Clears the lines of the first preparation, so the back-offs read below belong to the
    // recovery alone.
    logger->Clear();
    // The query is what notices the loss and starts the recovery, as the logged trigger ReadyQuery
    // shows. The checks after it depend on this call having been made.
    EXPECT_FALSE(coordinator->IsReady()) << "the native side no longer has it";
    EXPECT_TRUE(logger->Has("RecoverInvalidatedCycle cycle=1 trigger=ReadyQuery"));
    EXPECT_EQ(coordinator->OwnerTaskName(), "RecoverInvalidated");
    Run(20.0);
    std::vector<std::string> backoffs = Backoffs(*logger);
    ASSERT_GE(backoffs.size(), 4u);
    backoffs.resize(4);
    // The first failure is followed by a wait of 0 seconds; only after that does the doubling from
    // 2 seconds begin.
    EXPECT_EQ(backoffs, (std::vector<std::string>{"0s", "2s", "4s", "8s"}));
}

TEST_F(QuillPreparationTest, NoNetworkWaitsAndPollsEveryTwoSeconds) {
    env.network = false;
    Fills(kC, 0.012);
    Start();
    Run(9.0);
    // Several polls pass in nine seconds, yet the wait is logged once.
    EXPECT_EQ(logger->Count("WaitingForNetwork cycle=1 issued=0"), 1u);
    EXPECT_EQ(QuillBridgeNative::LoadCount(), 0);
    env.network = true;
    Run(2.1);
    EXPECT_EQ(QuillBridgeNative::LoadCount(), 1) << "the next poll finds the network";
}

TEST_F(QuillPreparationTest, UpgradesStopForTheReasonsOfTheirOutcome) {
    // Revenue is per impression and floors are per thousand, so 0.007 counts as 7. With floors of
    // 10, 5 and 0, a C worth 7 already beats B and the next target is A; a C worth 1 goes to B
    // first. An A worth 12 has no tier above it, while an A worth 6 does not beat C's 7, so C
    // stays the best. Without a known price no target can be chosen, and the upgrades stop after
    // one load.
    struct Case {
        const char* name;
        std::map<std::string, double> fills;  // revenue; -1: no revenue known; missing: fails
        std::string stop;
        std::string best;
        std::vector<std::string> issued;
        bool chainNode;
    } cases[] = {
        {"dearer top tier: nothing above it",
         {{kC, 0.007}, {kA, 0.012}},
         "NoUpgradeTarget",
         kA,
         {kC, kA},
         true},
        {"no better price", {{kC, 0.007}, {kA, 0.006}}, "NoImprovement", kC, {kC, kA}, true},
        {"upgrade fails", {{kC, 0.007}}, "UpgradeFailed", kC, {kC, kA}, false},
        {"three loads spent",
         {{kC, 0.001}, {kB, 0.002}, {kA, 0.003}},
         "BudgetExhausted",
         kA,
         {kC, kB, kA},
         true},
        {"price unknown", {{kC, -1.0}}, "InvalidPrice", kC, {kC}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const char* unit : {kA, kB, kC}) {
            auto fill = c.fills.find(unit);
            if (fill == c.fills.end()) {
                Fails(unit);
            } else if (fill->second < 0) {
                auto script = QuillBridgeLoadScript::Filled(0.0, 0.2);
                // Fills the advert but leaves out its price details, which is what the -1 in the
                // table stands for.
                script.withAdInfo = false;
                QuillBridgeNative::SetUnitLoad(unit, script);
            } else {
                Fills(unit, fill->second);
            }
        }
        Start();
        ASSERT_TRUE(Prepared());
        auto stops = logger->Starting("StopSelection ");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(Field(stops[0], "reason"), c.stop);
        EXPECT_EQ(IssuedUnits(), c.issued);
        // A chain node is logged when an upgrade has loaded, even if it brought no better price,
        // and not when the upgrade failed.
        EXPECT_EQ(logger->Has("ChainNode cycle=1"), c.chainNode);
        EXPECT_EQ(coordinator->CurrentCycle()->LastStopReason() != QuillStopReason::None, true);
        auto prepared = logger->Starting("Prepared ");
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_NE(prepared[0].find("(unit=" + c.best + ","), std::string::npos) << prepared[0];
        EXPECT_LE(coordinator->CurrentCycle()->IssuedRequestCount(), 3) << "never a fourth selection load";
    }
}

TEST_F(QuillPreparationTest, TheDefaultTierIsExemptFromTheBudget) {
    // History starts at B, which fails; so do the fallback C and its first retries: the default keeps being
    // retried past three loads, and once it fills the spent budget ends the upgrades without a fourth
    // non-default load.
    FillHistoryStore seed(persistence, 3);
    seed.Record(kB, 8.0, 1);
    Fails(kB);
    // Queued scripts are used up first, one per load, and then the unit's standing script applies.
    // C therefore fails twice and fills on its third try.
    QuillBridgeNative::QueueUnitLoad(kC, QuillBridgeLoadScript::Failed(0.1));
    QuillBridgeNative::QueueUnitLoad(kC, QuillBridgeLoadScript::Failed(0.1));
    Fills(kC, 0.001);
    // A would fill if it were asked for, so its absence from the issued units shows that the
    // budget stopped the upgrade.
    Fills(kA, 0.02);
    Start();
    ASSERT_TRUE(Prepared(30.0));
    // B and the first two tries of C use up the three loads. The fourth load goes out only because
    // it is the default tier with nothing else on offer.
    EXPECT_EQ(IssuedUnits(), (std::vector<std::string>{kB, kC, kC, kC}));
    EXPECT_EQ(logger->Count("budgetExemption=True"), 1u) << "the fourth load, the third try of the default";
    auto stops = logger->Starting("StopSelection ");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(Field(stops[0], "reason"), "BudgetExhausted");
}

TEST_F(QuillPreparationTest, AReloadedPlanReplacesAdvertsOfUnitsItNoLongerHas) {
    Fills(kC, 0.007);
    Fills(kA, 0.02);
    Start();
    ASSERT_TRUE(Prepared());
    ASSERT_EQ(coordinator->Candidates().size(), 2u) << "C, then A as an upgrade over it";

    // A reload to the same tiers (another source) does nothing.
    plan = QuillAdPlan::Create({kA, kB, kC}, {10.0, 5.0, 0.0}, QuillAdPlan::SOURCE_REMOTE);
    coordinator->RequestPlanReload();
    Step();
    EXPECT_FALSE(logger->Has("PlanReloaded"));
    EXPECT_EQ(coordinator->CurrentCycle()->Id(), 1);

    // A plan without A: A's advert is retired, C's is kept with its new index; a new cycle prepares.
    plan = QuillAdPlan::Create({kB, kC}, {5.0, 0.0}, QuillAdPlan::SOURCE_REMOTE);
    host.calls.clear();
    coordinator->RequestPlanReload();
    Step();
    EXPECT_TRUE(logger->Has("PlanReloaded format=Interstitial"));
    EXPECT_TRUE(logger->Has("retiredCandidates=1"));
    EXPECT_TRUE(logger->Has("reason=PlanReplaced"));
    EXPECT_EQ(coordinator->CurrentCycle()->Id(), 2);
    for (const auto& candidate : coordinator->Candidates()) {
        if (candidate->UnitId() == kC) {
            // With A gone, C moves from index 2 to 1. A kept advert that held on to its old index
            // would point past the end of the two-tier plan.
            EXPECT_EQ(candidate->PlanIndex(), 1);
        }
    }
}

TEST_F(QuillPreparationTest, ALoadThatSettlesAfterItsUnitLeftThePlanIsRetired) {
    // The load takes five seconds, so it is still running when the plan is replaced after one
    // second and settles during the 4.5 seconds that follow.
    QuillBridgeNative::SetUnitLoad(kC, QuillBridgeLoadScript::Filled(0.012, 5.0));
    Start();
    Run(1.0);
    ASSERT_EQ(coordinator->ActiveRequestCount(), 1);
    plan = QuillAdPlan::Create({kA, "unit-d"}, {10.0, 0.0}, QuillAdPlan::SOURCE_REMOTE);
    // The new default needs ten seconds to fill, so any LoadSucceeded seen in this window could
    // only come from the retired unit.
    Fills("unit-d", 0.001, 10.0);
    coordinator->RequestPlanReload();
    host.calls.clear();
    Run(4.5);
    EXPECT_TRUE(logger->Has("LoadedAfterPlanReplaced"));
    EXPECT_TRUE(logger->Has("reason=PlanReplaced"));
    EXPECT_EQ(host.Count("LoadSucceeded"), 0u);
    for (const auto& candidate : coordinator->Candidates())
        EXPECT_NE(candidate->UnitId(), kC);
}

TEST_F(QuillPreparationTest, AFailingPlanProviderKeepsTheCurrentPlan) {
    Fills(kC, 0.012);
    Start();
    ASSERT_TRUE(Prepared());
    providerThrows = true;
    coordinator->RequestPlanReload();
    Step();
    EXPECT_TRUE(logger->Has("PlanReloadFailed error=provider down", 'E'));
    // An exception from the provider is caught and logged; both the plan and the loaded advert
    // stay in use.
    EXPECT_EQ(coordinator->Plan()->Version(), plan->Version());
    EXPECT_TRUE(coordinator->IsReady());
}

// Declared outside the unnamed namespace, because a friend declaration in a header cannot refer to
// a type that is local to one source file.
struct QuillCoordinatorTestAccess {
    // One issue step in the current cycle's current round, run as a task to its end.
    static std::shared_ptr<QuillFullscreenCoordinator::IssueBox> Issue(QuillFullscreenCoordinator& c,
                                                                       int32_t target,
                                                                       QuillIssueReason reason) {
        auto box = std::make_shared<QuillFullscreenCoordinator::IssueBox>();
        auto cycle = c.CurrentCycle();
        QuillTask task;
        task.routine = c.IssueOnce(
            cycle, cycle->BeginRound(), target, reason, nullptr, [] { return true; }, box);
        // Pumping ends when the issue step is done, not when the advert has loaded. The box tells
        // whether the load was refused; its outcome arrives on later frames.
        QuillPumpTask(task, 64);
        return box;
    }
};

TEST_F(QuillPreparationTest, AfterThreeLoadsACycleRefusesMoreButTheDefaultWhenNothingElseIsOnOffer) {
    // A straight from the history: A is on offer, nothing of B or C is loaded.
    FillHistoryStore seed(persistence, 3);
    seed.Record(kA, 15.0, 1);
    // A fills at 15, above the highest floor of 10, so preparation ends after one load and A's
    // advert is the only candidate.
    Fills(kA, 0.015);
    Fills(kB, 0.008);
    Fills(kC, 0.004);
    Start();
    ASSERT_TRUE(Prepared());
    auto cycle = coordinator->CurrentCycle();
    // Sets the count directly, since the normal course of this cycle would have issued one load
    // only.
    cycle->SetIssuedRequestCount(3);
    int32_t loads = QuillBridgeNative::LoadCount();

    // Targets are plan indexes: 1 is B and 2 is the default C.
    auto fourth = QuillCoordinatorTestAccess::Issue(*coordinator, 1, QuillIssueReason::Upgrade);
    EXPECT_TRUE(fourth->isBudgetRejected);
    EXPECT_TRUE(
        logger->Has("IssueRejected cycle=1 unit=unit-b reason=Upgrade cause=BudgetExhausted issued=3 "
                    "recoveryOnly=False"));
    auto defaultWhileOffered = QuillCoordinatorTestAccess::Issue(*coordinator, 2, QuillIssueReason::Fallback);
    EXPECT_TRUE(defaultWhileOffered->isBudgetRejected) << "A's advert is on offer";
    EXPECT_EQ(QuillBridgeNative::LoadCount(), loads);

    // Takes A's advert away on the native side, so nothing is on offer any more. The same request
    // for C that was refused a moment ago is now let through as load number 4.
    QuillBridgeNative::LoseAdvert(coordinator->Candidates()[0]->Generation());
    auto exempt = QuillCoordinatorTestAccess::Issue(*coordinator, 2, QuillIssueReason::Fallback);
    EXPECT_FALSE(exempt->isBudgetRejected);
    EXPECT_EQ(QuillBridgeNative::LoadCount(), loads + 1);
    EXPECT_TRUE(logger->Has("unit=unit-c,reason=Fallback,#4 budgetRemaining=0 budgetExemption=True"));

    // A cycle whose show failed loads nothing but the default, whatever its count.
    Run(0.5);
    cycle->SetIsRecoveryOnly(true);
    // With the count back at 0, only the recovery flag can be the ground for the refusal. The
    // logged cause is still BudgetExhausted, so recoveryOnly is the field that tells the two
    // apart.
    cycle->SetIssuedRequestCount(0);
    auto recovering = QuillCoordinatorTestAccess::Issue(*coordinator, 1, QuillIssueReason::Upgrade);
    EXPECT_TRUE(recovering->isBudgetRejected);
    EXPECT_TRUE(
        logger->Has("IssueRejected cycle=1 unit=unit-b reason=Upgrade cause=BudgetExhausted issued=0 "
                    "recoveryOnly=True"));
}
