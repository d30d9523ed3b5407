/*
 * Checks that requesting tracking runs the completion listeners in the order they were added, that
 * one throwing a std::runtime_error or a plain int stops neither the later ones nor the caller,
 * and that each throw is logged as an error.
 */
#include "publisher/services/Tracking.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "PublisherFixture.h"

namespace {

class TrackingTest : public pubtest::PublisherFixture {};

TEST_F(TrackingTest, ASubscriberThatFailsIsLoggedAndTheOthersStillHearTheCompletion) {
    std::vector<std::string> heard;
    auto first = Tracking::callBackEvent().AddListener([&] { heard.push_back("first"); });
    auto failing = Tracking::callBackEvent().AddListener([&] {
        heard.push_back("failing");
        throw std::runtime_error("gate closed twice");
    });
    auto odd = Tracking::callBackEvent().AddListener([&] {
        heard.push_back("odd");
        throw 42;  // not even an exception type
    });
    auto last = Tracking::callBackEvent().AddListener([&] { heard.push_back("last"); });
    EXPECT_NO_THROW(Tracking::TryRequestTracking());
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "failing", "odd", "last"}));
    EXPECT_EQ(Tracking::CurrentATTState(), Tracking::ATTState::Completed);
    EXPECT_TRUE(log_.Contains("[ATT_Tracking] 调用ATT完成回调"));
    EXPECT_TRUE(log_.Contains("[ATT_Tracking] ATT回调执行异常: gate closed twice", engine::LogType::Error));
    EXPECT_TRUE(log_.Contains("[ATT_Tracking] ATT回调执行异常: unknown exception", engine::LogType::Error));
    // The listeners hold heard by reference and the event is reached through a static call, so
    // they are taken off before heard goes out of scope.
    for (auto* handle : {&first, &failing, &odd, &last})
        handle->Remove();
}

}  // namespace
