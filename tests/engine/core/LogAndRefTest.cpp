/*
 * Checks that captured log entries can be searched by text and level, that a handler may log from
 * inside a log call, and that references read as null once their object is deleted.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

TEST(LogCaptureTest, RecordsLevelsAndCountsBySubstring) {
    LogCapture capture;
    Log::Info("LoadTable:<units> start ...");
    Log::Warning("has instance destory Foo");
    Log::Error("open window fail window is null ");
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains("LoadTable:<units>", LogType::Log));
    EXPECT_FALSE(capture.Contains("LoadTable:<units>", LogType::Error));
    EXPECT_EQ(capture.CountOf(LogType::Warning), 1u);
    // Count works per entry, not per hit: the error text holds "window" twice and still counts
    // once.
    EXPECT_EQ(capture.Count("window"), 1u);
}

TEST(LogCaptureTest, HandlerMayLogAgainWithoutDeadlock) {
    LogCapture capture;
    bool inside = false;
    auto id = Log::AddHandler([&](const LogEntry& e) {
        // The nested "inner" entry fails this test, so the handler does not answer its own
        // message.
        if (!inside && e.message == "outer") {
            inside = true;
            Log::Info("inner");
        }
    });
    Log::Info("outer");
    Log::RemoveHandler(id);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"outer", "inner"}));
}

TEST(RefTest, ReadsNullOnceObjectIsDestroyed) {
    auto* obj = new Object("a");
    Ref<Object> ref(obj);
    Ref<Object> copy = ref;
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref, copy);
    delete obj;
    EXPECT_FALSE(ref);
    EXPECT_TRUE(copy == nullptr);
    // Identity outlives the object, so it cannot serve as a liveness test.
    EXPECT_NE(ref.Identity(), nullptr);
}

}  // namespace
}  // namespace engine
