#include "framework/Send.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/support/KernelFixture.h"

namespace {

// Every bus test starts from a fresh bus: no handlers, nothing cached.
class SendTest : public KernelFixture {};

// A listener that writes what it receives into a shared journal, so tests can check order across listeners.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void(Listener&, const MsgArgs&)> onMessage;

    void OnMessage(const MsgArgs& args) {
        std::string line = name;
        for (const engine::Arg& a : args) {
            line += ' ';  // not `" " + a.ToString()`: GCC 12 gives a false -Wrestrict on it in release
            line += a.ToString();
        }
        journal->push_back(line);
        if (onMessage) onMessage(*this, args);
    }
    void OnOther() { journal->push_back(name + " other"); }
    BroadcastCallBack Handler() { return {this, &Listener::OnMessage}; }
};

TEST_F(SendTest, MessageWithoutListenersIsCachedAndReplayedOnlyOnRequest) {
    std::vector<std::string> journal;
    Send::SendMsg(SendType::RefreshResearcherCount);
    Send::SendMsg(SendType::CoinChange, 12.5f);
    Send::SendMsg(SendType::CoinChange, 40.0f);  // the cache keeps only the last one

    Listener replayed{"upgrade", &journal}, plain{"main", &journal}, never{"never", &journal};
    Send::RegisterMsg(SendType::CoinChange, replayed.Handler(), true);
    Send::RegisterMsg(SendType::CoinChange, plain.Handler(), false);
    Send::RegisterMsg(SendType::RefreshResearcherCount, replayed.Handler(), true);
    Send::RegisterMsg(SendType::RefreshWorkerCount, never.Handler(), true);  // never sent: nothing to replay
    EXPECT_EQ(journal, (std::vector<std::string>{"upgrade 40", "upgrade"}));

    // A kind without arguments caches the empty array; a kind never sent has no entry.
    ASSERT_NE(Send::Instance().GetLatestMessage(SendType::RefreshResearcherCount), nullptr);
    EXPECT_TRUE(Send::Instance().GetLatestMessage(SendType::RefreshResearcherCount)->empty());
    EXPECT_EQ(Send::Instance().GetLatestMessage(SendType::RefreshWorkerCount), nullptr);
    Send::Instance().ClearLatestMessage(SendType::CoinChange);
    EXPECT_EQ(Send::Instance().GetLatestMessage(SendType::CoinChange), nullptr);
}

TEST_F(SendTest, SameObjectAndMethodIsOneHandler) {
    std::vector<std::string> journal;
    Listener a{"a", &journal}, b{"b", &journal};
    Send::RegisterMsg(SendType::PlaySound, a.Handler());
    Send::RegisterMsg(SendType::PlaySound, a.Handler());               // same object and method: kept once
    Send::RegisterMsg(SendType::PlaySound, {&a, &Listener::OnOther});  // another method of a: its own entry
    Send::RegisterMsg(SendType::PlaySound, b.Handler());               // same method of another object
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::PlaySound), 3u);

    Send::SendMsg(SendType::PlaySound, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 7", "a other", "b 7"}));

    // Registering again with replay still replays, and still adds nothing.
    journal.clear();
    Send::RegisterMsg(SendType::PlaySound, a.Handler(), true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 7"}));
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::PlaySound), 3u);

    // Removing an unknown handler, or from a kind nobody registered, is ignored.
    Listener stranger{"x", &journal};
    Send::UnregisterMsg(SendType::PlaySound, stranger.Handler());
    Send::UnregisterMsg(SendType::Scan, a.Handler());
    Send::UnregisterMsg(SendType::PlaySound, a.Handler());
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::PlaySound), 2u);
}

// A window whose handler closes the window (removing its own handlers and, here, a later one) mid-dispatch:
// everyone registered when the message went out is called exactly once; the removals count from the next one.
TEST_F(SendTest, UnregisteringDuringDispatchAppliesFromTheNextMessage) {
    std::vector<std::string> journal;
    Listener first{"first", &journal}, window{"window", &journal}, later{"later", &journal},
        last{"last", &journal};
    window.onMessage = [&](Listener& self, const MsgArgs&) {
        Send::UnregisterMsg(SendType::RefreshDaily, self.Handler());
        Send::UnregisterMsg(SendType::RefreshDaily, later.Handler());
    };
    for (Listener* l : {&first, &window, &later, &last})
        Send::RegisterMsg(SendType::RefreshDaily, l->Handler());

    Send::SendMsg(SendType::RefreshDaily);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "window", "later", "last"}));
    journal.clear();
    Send::SendMsg(SendType::RefreshDaily);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "last"}));
}

TEST_F(SendTest, HandlerRegisteredDuringDispatchHearsOnlyLaterMessages) {
    std::vector<std::string> journal;
    Listener opener{"opener", &journal}, opened{"opened", &journal};
    opener.onMessage = [&](Listener&, const MsgArgs&) {
        Send::RegisterMsg(SendType::ScheduleChange, opened.Handler());
    };
    Send::RegisterMsg(SendType::ScheduleChange, opener.Handler());

    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"opener"}));
    journal.clear();
    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_EQ(journal, (std::vector<std::string>{"opener", "opened"}));
}

TEST_F(SendTest, NestedSendsCompleteBeforeReturningAndKeepOuterArguments) {
    std::vector<std::string> journal;
    Listener outer{"outer", &journal}, inner{"inner", &journal}, after{"after", &journal};
    outer.onMessage = [&](Listener&, const MsgArgs& args) {
        if (args[0].TryGet<float>() == 1.0f) {
            Send::SendMsg(SendType::CoinChange, 2.0f);  // same kind again, from inside its own dispatch
            Send::SendMsg(SendType::DiamondChange, 5.0f);
            journal.push_back("outer back with " + args[0].ToString());
        }
    };
    Send::RegisterMsg(SendType::CoinChange, outer.Handler());
    Send::RegisterMsg(SendType::CoinChange, after.Handler());
    Send::RegisterMsg(SendType::DiamondChange, inner.Handler());

    Send::SendMsg(SendType::CoinChange, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer 1", "outer 2", "after 2", "inner 5",
                                                 "outer back with 1", "after 1"}));
    // The cache holds the last message sent, the inner one.
    EXPECT_EQ((*Send::Instance().GetLatestMessage(SendType::CoinChange))[0].TryGet<float>(), 2.0f);
}

TEST_F(SendTest, HandlerIgnoresMissingOrMistypedArgumentWithAnErrorLine) {
    std::vector<float> applied;
    struct WorkerMgrStub {
        std::vector<float>* applied;
        void OnApplyWorkerSpeedUpgrade(const MsgArgs& args) {
            auto rate = Send::Read<float>(args, 0, SendType::ApplyWorkerSpeedUpgrade);
            if (!rate) return;
            applied->push_back(*rate);
        }
    } mgr{&applied};
    Send::RegisterMsg(SendType::ApplyWorkerSpeedUpgrade, {&mgr, &WorkerMgrStub::OnApplyWorkerSpeedUpgrade});

    Send::SendMsg(SendType::ApplyWorkerSpeedUpgrade);
    Send::SendMsg(SendType::ApplyWorkerSpeedUpgrade, 1.5);  // a double where a float belongs
    Send::SendMsg(SendType::ApplyWorkerSpeedUpgrade, 1.25f);
    EXPECT_EQ(applied, std::vector<float>{1.25f});
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Send ApplyWorkerSpeedUpgrade: argument 0 is missing, expected float",
                                  "Send ApplyWorkerSpeedUpgrade: argument 0 is Double 1.5, expected float"}));
}

// A component destroyed without unregistering is never called again (its memory is gone), and the rest go on.
TEST_F(SendTest, HandlerOfDestroyedEngineObjectIsSkippedAndDropped) {
    struct Panel : engine::Object {
        int* calls;
        explicit Panel(int* c) : calls(c) {}
        void OnRefresh() { ++*calls; }
    };
    int panelCalls = 0, otherCalls = 0;
    auto* panel = new Panel(&panelCalls);
    Send::RegisterMsg(SendType::RefreshBuildProgress, {panel, &Panel::OnRefresh});
    Send::RegisterMsg(SendType::RefreshBuildProgress,
                      BroadcastCallBack(&otherCalls, "count", [&](const MsgArgs&) { ++otherCalls; }));
    Send::SendMsg(SendType::RefreshBuildProgress);
    delete panel;
    Send::SendMsg(SendType::RefreshBuildProgress);
    EXPECT_EQ(panelCalls, 1);
    EXPECT_EQ(otherCalls, 2);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::RefreshBuildProgress), 1u);
}

// A component destroyed without unregistering, and a new one built at the very same address (the allocator
// reuses freed blocks): the new one's handler compares equal to the dead one, yet it must be registered and
// hear the kind, also when the kind was not sent in between (the dead entry is still in the list then).
TEST_F(SendTest, DeadHandlerNeverBlocksANewObjectAtTheSameAddress) {
    struct Label : engine::Object {
        int* calls;
        explicit Label(int* c) : calls(c) {}
        void OnLang() { ++*calls; }
    };
    int oldCalls = 0, newCalls = 0;
    std::optional<Label> slot;
    slot.emplace(&oldCalls);
    const void* address = &*slot;
    Send::RegisterMsg(SendType::LangChange, {&*slot, &Label::OnLang});
    slot.reset();
    slot.emplace(&newCalls);
    ASSERT_EQ(static_cast<const void*>(&*slot), address);
    Send::RegisterMsg(SendType::LangChange, {&*slot, &Label::OnLang});
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 1u);

    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    // And it unregisters as usual.
    Send::UnregisterMsg(SendType::LangChange, {&*slot, &Label::OnLang});
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(newCalls, 1);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);
}

// Many handlers coming and going on one kind, with removals during a dispatch large enough that removed
// entries are swept out of the list: order, exactly-once delivery and later registrations all hold.
TEST_F(SendTest, ManyHandlersKeepOrderThroughRemovalsAndSweeps) {
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 60; ++i)
        listeners.push_back(std::make_unique<Listener>(Listener{std::to_string(i), &journal}));
    for (auto& l : listeners)
        Send::RegisterMsg(SendType::ScheduleChange, l->Handler());

    // Every third one goes before the message.
    for (size_t i = 0; i < listeners.size(); i += 3)
        Send::UnregisterMsg(SendType::ScheduleChange, listeners[i]->Handler());
    // Listener 1 removes every other remaining one and registers listener 0 again, mid-dispatch.
    listeners[1]->onMessage = [&](Listener&, const MsgArgs&) {
        for (size_t i = 2; i < listeners.size(); i += 3)
            Send::UnregisterMsg(SendType::ScheduleChange, listeners[i]->Handler());
        Send::RegisterMsg(SendType::ScheduleChange, listeners[0]->Handler());
    };
    std::vector<std::string> expectFirst, expectSecond;
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (i % 3 != 0) expectFirst.push_back(std::to_string(i));
        if (i % 3 == 1) expectSecond.push_back(std::to_string(i));
    }
    expectSecond.push_back("0");  // registered again last, so heard last

    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_EQ(journal, expectFirst);
    listeners[1]->onMessage = nullptr;
    journal.clear();
    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_EQ(journal, expectSecond);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::ScheduleChange), expectSecond.size());

    // Removing a whole owner during a dispatch of its own kind: it is still heard this once.
    journal.clear();
    listeners[1]->onMessage = [&](Listener&, const MsgArgs&) { Send::UnregisterAll(listeners[4].get()); };
    Send::SendMsg(SendType::ScheduleChange);
    EXPECT_EQ(journal, expectSecond);
    journal.clear();
    Send::SendMsg(SendType::ScheduleChange);
    expectSecond.erase(std::find(expectSecond.begin(), expectSecond.end(), "4"));
    EXPECT_EQ(journal, expectSecond);
}

TEST_F(SendTest, CallableHandlersAreIdentifiedByOwnerAndName) {
    int calls = 0;
    int owner = 0;
    auto make = [&](std::string_view name) {
        return BroadcastCallBack(&owner, name, [&](const MsgArgs&) { ++calls; });
    };
    Send::RegisterMsg(SendType::LangChange, make("lang"));
    Send::RegisterMsg(SendType::LangChange, make("lang"));
    Send::RegisterMsg(SendType::LangChange, make("other"));
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 2u);
    Send::UnregisterMsg(SendType::LangChange, make("lang"));
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(calls, 1);
    Send::UnregisterAll(&owner);
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);
}

TEST_F(SendTest, KindsKeepTheirNumbersAndNames) {
    struct Row {
        SendType kind;
        int32_t number;
        const char* name;
    };
    const Row rows[] = {{SendType::TimeUpdate, 1, "TimeUpdate"},
                        {SendType::RewadPlusCountChange, 28, "RewadPlusCountChange"},
                        {SendType::RefreshRewardPlusTime, 30, "RefreshRewardPlusTime"},
                        {SendType::RefreshDaily, 31, "RefreshDaily"},
                        {SendType::RefreshTutorial, 44, "RefreshTutorial"},
                        {SendType::FirshShowMeteorite, 74, "FirshShowMeteorite"},
                        {SendType::DiamondChange, 82, "DiamondChange"}};
    for (const Row& r : rows) {
        EXPECT_EQ(static_cast<int32_t>(r.kind), r.number) << r.name;
        EXPECT_EQ(EnumName(r.kind), r.name);
        EXPECT_EQ(ParseSendType(r.name), r.kind);
    }
    // The unused numbers name no kind.
    int32_t defined = 0;
    for (int32_t n = 0; n <= 90; ++n)
        defined += IsSendType(n) ? 1 : 0;
    EXPECT_EQ(defined, 69);
    EXPECT_FALSE(IsSendType(29));
    EXPECT_FALSE(IsSendType(32));
    EXPECT_FALSE(IsSendType(43));
    EXPECT_EQ(engine::Arg(SendType::Scan).ToString(), "SendType.Scan");
}

}  // namespace
