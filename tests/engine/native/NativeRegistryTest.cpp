/*
 * Drives NativeRegistry, which finds classes, methods and message receivers by string name, and
 * the store review, crash handler and age-signals classes that plug into it. The registry is
 * static state shared by the tests, so the fixture clears it after each one and a test registers
 * the classes it needs first. Failed lookups and calls come back as a NativeResult with ok false.
 * Age-signals answers arrive through listeners on another thread, so those tests call Flush before
 * they read what the probe recorded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/native/AgeSignalsNative.h"
#include "engine/native/CrashHandlerNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/StoreReviewNative.h"

using namespace engine;

namespace {

class NativeRegistryTest : public ::testing::Test {
protected:
    // gtest runs this even when a fatal assertion ends the test body early, so cleanup does not
    // depend on a test reaching its last line.
    void TearDown() override { NativeRegistry::Clear(); }
};

TEST_F(NativeRegistryTest, MissingClassAndMethodFailWithoutThrowing) {
    NativeResult missing = NativeRegistry::CallStatic("no.such.Class", "Init");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error.type, kNativeClassNotFound);
    EXPECT_EQ(missing.error.message, "no.such.Class");

    NativeRegistry::Register(NativeClass("a.B").Static("Twice", [](const NativeArgs& args) {
        return NativeResult::Ok(args.at(0).AsInt().value_or(0) * 2);
    }));
    EXPECT_EQ(NativeRegistry::CallStatic("a.B", "Twice", {21}).value.AsInt(), 42);
    // Here the class exists and only the method is unknown, which has its own error type, so a
    // caller can tell the two cases apart.
    NativeResult noMethod = NativeRegistry::CallStatic("a.B", "Thrice", {1});
    EXPECT_FALSE(noMethod.ok);
    EXPECT_EQ(noMethod.error.type, kNativeNoSuchMethod);

    NativeRegistry::Unregister("a.B");
    EXPECT_FALSE(NativeRegistry::CallStatic("a.B", "Twice", {1}).ok);
}

TEST_F(NativeRegistryTest, ObjectsDisposeAndProxiesForwardCalls) {
    auto obj = NativeObject::BoxInt(7);
    EXPECT_EQ(obj->Call("intValue").value.AsInt(), 7);
    obj->Dispose();
    EXPECT_FALSE(obj->Call("intValue").ok);

    std::string seen;
    // Whatever method is called on the proxy lands in this one handler, with the method name as
    // its first argument. The handler's return value becomes the value of the call.
    auto proxy = std::make_shared<NativeProxy>("Listener", [&](const std::string& m, const NativeArgs& a) {
        seen = m + ":" + a.at(0).AsString().value_or("?");
        return NativeValue(true);
    });
    EXPECT_EQ(proxy->Call("onEvent", {"x"}).value.AsBool(), true);
    EXPECT_EQ(seen, "onEvent:x");
}

TEST_F(NativeRegistryTest, MessagesReachOnlyReceiversOfThatObject) {
    std::vector<std::string> got;
    auto id = NativeRegistry::AddMessageReceiver(
        "Target", [&](const std::string& m, const std::string& arg) { got.push_back(m + "(" + arg + ")"); });
    // If delivery ignored the object name, this receiver would add "other Ping" to got and the
    // final comparison would fail.
    NativeRegistry::AddMessageReceiver(
        "Other", [&](const std::string& m, const std::string&) { got.push_back("other " + m); });
    EXPECT_TRUE(NativeRegistry::SendMessage("Target", "Ping", "1"));
    NativeRegistry::RemoveMessageReceiver(id);
    // False means that nobody listens under that name; the receiver for Other does not count.
    EXPECT_FALSE(NativeRegistry::SendMessage("Target", "Ping", "2"));
    EXPECT_EQ(got, std::vector<std::string>{"Ping(1)"});
}

TEST_F(NativeRegistryTest, StoreReviewAndCrashHandlerByClassName) {
    StoreReviewNative::Register();
    CrashHandlerNative::Register();
    EXPECT_TRUE(NativeRegistry::CallStatic("dov.aro.razi.VazeZizuv", "ShowRate").ok);
    EXPECT_EQ(StoreReviewNative::ShowRateCount(), 1);
    StoreReviewNative::SetFails(true);
    EXPECT_FALSE(NativeRegistry::CallStatic("dov.aro.razi.VazeZizuv", "ShowRate").ok);
    // The refused call is not counted, so the total stays at 1 from the first call.
    EXPECT_EQ(StoreReviewNative::ShowRateCount(), 1);

    std::vector<std::string> calls;
    NativeRegistry::AddMessageReceiver("CrashCallBack",
                                       [&](const std::string& m, const std::string&) { calls.push_back(m); });
    EXPECT_FALSE(CrashHandlerNative::SimulateCrash()) << "no crash can be caught before Init";
    EXPECT_TRUE(NativeRegistry::CallStatic("com.kv.carshcatch.CrashHandler", "Init").ok);
    EXPECT_TRUE(CrashHandlerNative::SimulateCrash());
    // Compared exactly and in order of arrival. The attempt before Init must add nothing to this
    // list.
    EXPECT_EQ(calls, (std::vector<std::string>{"CarshInitCallBack", "CarshCallBack", "CarshHandle"}));
}

// Walks the age-signals classes the way a caller on a device does, with listeners that record their thread.
struct AgeSignalsProbe {
    // The counters are atomic because listeners raise them on one thread while the test reads them
    // on another.
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
    // Starts true and is cleared by a callback on the probe's own thread. It stays true when no
    // callback comes at all, so it means something only together with a nonzero count.
    std::atomic<bool> onForeignThread{true};
    // Argument of the latest callback, success or failure alike; listeners write it under mutex.
    NativeValue last;
    std::mutex mutex;
    // Taken at construction, so build the probe on the thread that makes the requests.
    std::thread::id caller = std::this_thread::get_id();

    // The listener captures this, so the probe must outlive its pending requests.
    NativeObjectPtr Listener(const char* name, bool success) {
        return std::make_shared<NativeProxy>(name,
                                             [this, success](const std::string&, const NativeArgs& args) {
                                                 if (std::this_thread::get_id() == caller)
                                                     onForeignThread = false;
                                                 {
                                                     // The value is stored before the counter goes up, so
                                                     // a reader who sees the new count finds this answer
                                                     // already in place.
                                                     std::lock_guard<std::mutex> lock(mutex);
                                                     last = args.empty() ? NativeValue() : args[0];
                                                 }
                                                 (success ? successes : failures)++;
                                                 return NativeValue();
                                             });
    }

    // Each step uses the previous result without checking ok, so AgeSignalsNative::Register has to
    // run first. The method name chooses which request the manager starts.
    NativeObjectPtr Request(const char* method) {
        auto context = NativeRegistry::CurrentActivity()->Call("getApplicationContext").value;
        auto manager =
            NativeRegistry::CallStatic(AgeSignalsNative::kFactoryClass, "create", {context}).value.AsObject();
        auto builder =
            NativeRegistry::CallStatic(AgeSignalsNative::kAccessRequestClass, "builder").value.AsObject();
        auto request = builder->Call("build").value.AsObject();
        auto task = manager->Call(method, {request}).value.AsObject();
        task->Call("addOnSuccessListener", {Listener("OnSuccessListener", true)});
        task->Call("addOnFailureListener", {Listener("OnFailureListener", false)});
        return task;
    }

    // Accepts a boxed integer object as well as a plain one, and gives -1 when there is neither.
    // An answer must have arrived before, since the getter is called on last.
    int32_t Int(const char* getter) {
        std::lock_guard<std::mutex> lock(mutex);
        NativeValue v = last.AsObject()->Call(getter).value;
        if (auto boxed = v.AsObject()) return boxed->Call("intValue").value.AsInt().value_or(-1);
        return v.AsInt().value_or(-1);
    }
};

TEST_F(NativeRegistryTest, AgeSignalsAnswersOnItsOwnThreadWithDesktopDefault) {
    AgeSignalsNative::Register();
    AgeSignalsProbe probe;
    probe.Request("requestAgeSignalsAccess");
    AgeSignalsNative::Flush();
    EXPECT_EQ(probe.successes, 1);
    EXPECT_TRUE(probe.onForeignThread);
    EXPECT_EQ(probe.Int("ageSignalsStatus"), AgeSignalsNative::kStatusNotShared);
    // Int cannot tell null from -1, so the missing age is checked on the value itself.
    EXPECT_TRUE(probe.last.AsObject()->Call("ageUpper").value.IsNull());
}

TEST_F(NativeRegistryTest, AgeSignalsScriptedAnswersHoldFailAndCount) {
    AgeSignalsNative::Register();
    auto held = AgeSignalsNativeAnswer::Shared(10, 12);
    held.held = true;
    // Answers are used up in queue order: the first check gets the held 10 to 12 range, the second
    // the failure with code -10.
    AgeSignalsNative::QueueCheckAnswer(held);
    AgeSignalsNative::QueueCheckAnswer(AgeSignalsNativeAnswer::Failed("too old", -10));

    AgeSignalsProbe probe;
    probe.Request("checkAgeSignals");
    AgeSignalsNative::Flush();
    EXPECT_EQ(probe.successes, 0) << "held until released";
    AgeSignalsNative::ReleaseHeld();
    AgeSignalsNative::Flush();
    EXPECT_EQ(probe.successes, 1);
    EXPECT_EQ(probe.Int("ageUpper"), 12);

    probe.Request("checkAgeSignals");
    AgeSignalsNative::Flush();
    EXPECT_EQ(probe.failures, 1);
    // Failures are stored in last too, so the exception object is read the same way as an answer.
    auto failure = probe.last.AsObject();
    EXPECT_EQ(failure->Call("getErrorCode").value.AsInt(), -10);
    EXPECT_EQ(failure->Call("getClass").value.AsObject()->Call("getName").value.AsString(),
              AgeSignalsNative::kExceptionClass);
    EXPECT_EQ(AgeSignalsNative::CheckRequestCount(), 2);

    // This failure happens before there is a manager or a task, so it shows in the result of
    // create and not through a listener.
    AgeSignalsNative::SetCreateFails(true);
    EXPECT_FALSE(NativeRegistry::CallStatic(AgeSignalsNative::kFactoryClass, "create", {NativeValue()}).ok);
}

}  // namespace
