/*
 * Checks that actions posted from any thread wait in a queue and run on the main thread when a
 * frame is stepped. Worker threads post and are joined before Step, so the whole backlog is in
 * place when the drain begins. Order is promised within one posting thread, not between two.
 */
#include "publisher/services/MainThreadDispatcher.h"

#include <thread>

#include "PublisherFixture.h"

using Korvel::Bundles::Internal::AgeSignals::MainThreadDispatcher;

namespace {

class MainThreadDispatcherTest : public pubtest::PublisherFixture {};

TEST_F(MainThreadDispatcherTest, TwoThreadsKeepTheirOrderAndAPostDuringTheDrainRunsNextFrame) {
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find("MainThreadDispatcher"), nullptr);

    std::vector<int> ran;  // touched on the main thread only
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto poster = [&](int base) {
        for (int i = 0; i < 500; ++i) {
            // base and i are copied because the action runs after the poster has returned; the
            // other captures are locals of the test, which outlive both frames.
            MainThreadDispatcher::Post([&, base, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                ran.push_back(base + i);
                if (base == 0 && i == 0) {
                    // Posting from inside the drain must neither deadlock nor run in this drain.
                    MainThreadDispatcher::Post([&] { ran.push_back(-1); });
                }
            });
        }
    };
    std::thread a(poster, 0);
    std::thread b(poster, 10000);
    a.join();
    b.join();
    MainThreadDispatcher::Post(nullptr);  // an empty action is skipped

    Step();
    // 500 actions from each thread; the -1 posted during the drain must not be among them yet.
    ASSERT_EQ(ran.size(), 1000u);
    EXPECT_TRUE(allOnMain);
    // Each start value is one below its thread's first number (0 and 10000), so the first
    // comparison passes as well.
    int lastA = -1, lastB = 9999;
    for (int v : ran) {
        if (v < 10000) {
            EXPECT_GT(v, lastA);
            lastA = v;
        } else {
            EXPECT_GT(v, lastB);
            lastB = v;
        }
    }
    Step();
    ASSERT_EQ(ran.size(), 1001u);
    EXPECT_EQ(ran.back(), -1);
}

TEST_F(MainThreadDispatcherTest, ActionsPostedBeforeAFrameRunInPostingOrder) {
    MainThreadDispatcher::Instance();
    std::vector<std::string> order;
    std::thread t([&] {
        MainThreadDispatcher::Post([&] { order.push_back("first"); });
        MainThreadDispatcher::Enqueue([&] { order.push_back("second"); });
    });
    t.join();
    EXPECT_TRUE(order.empty()) << "nothing runs off the frame";
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
