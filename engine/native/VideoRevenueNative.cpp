/*
 * Answers the SDK's native calls in process and records what they carried. A config object gathers
 * its values privately; `init` makes it publish them to the shared state, then posts the
 * listener's answer to the callback thread. Revenue events are turned into JSON text and appended
 * to the same state. One mutex guards that state and is released before a listener is called. Call
 * `Flush` before checking what a listener received.
 */
#include "engine/native/VideoRevenueNative.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/native/CallbackThread.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativeRegistry.h"
#include "engine/store/Json.h"

namespace engine {
namespace {

// Lives apart from the registration, so the record can still be read after `Unregister`. `code`
// and `message` matter only while `fails` is true.
struct State {
    std::mutex mutex;
    bool fails = false;
    int32_t code = 0;
    std::string message;
    int32_t inits = 0;
    std::string appId, platformAppId;
    bool debug = false;
    std::vector<std::string> tracked;
};
State& S() {
    static State state;
    return state;
}
CallbackThread& Thread() {
    static CallbackThread thread;
    return thread;
}

// Anything that is not a string reads as empty text, so callers need only one check for both
// cases.
std::string Text(const NativeValue& v) {
    if (auto s = v.AsString()) return *s;
    return {};
}

NativeObjectPtr NewConfig() {
    auto config = std::make_shared<NativeObject>("com.platform.videorevenue.RevenueConfig");
    // The closures share these values, so they stay alive as long as the config object does.
    // `first` holds the app id and `second` the platform app id.
    auto values = std::make_shared<std::pair<std::string, std::string>>();
    auto debug = std::make_shared<bool>(false);
    config->Define("setAppId", [values](const NativeArgs& a) {
        values->first = a.empty() ? std::string() : Text(a[0]);
        return NativeResult::Ok();
    });
    config->Define("setPlatformAppId", [values](const NativeArgs& a) {
        values->second = a.empty() ? std::string() : Text(a[0]);
        return NativeResult::Ok();
    });
    config->Define("setDebugMode", [debug](const NativeArgs& a) {
        *debug = !a.empty() && a[0].AsBool().value_or(false);
        return NativeResult::Ok();
    });
    // Copies the gathered values into the shared state. Until `init` calls this, the `Last...`
    // getters still show the previous start.
    config->Define("describe", [values, debug](const NativeArgs&) {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().appId = values->first;
        S().platformAppId = values->second;
        S().debug = *debug;
        return NativeResult::Ok();
    });
    return config;
}

NativeObjectPtr NewJson() {
    auto object = std::make_shared<NativeObject>("org.json.JSONObject");
    auto doc = std::make_shared<JsonValue>(JsonValue::object());
    object->Define("put", [doc](const NativeArgs& a) {
        if (a.size() < 2)
            return NativeResult::Fail("IllegalArgumentException", "put needs a key and a value");
        const std::string key = Text(a[0]);
        // A value that reads as a number is stored as one; otherwise its text is stored, which is
        // empty when it is not a string either.
        if (auto d = a[1].AsDouble())
            (*doc)[key] = *d;
        else
            (*doc)[key] = Text(a[1]);
        return NativeResult::Ok();
    });
    object->Define("toString",
                   [doc](const NativeArgs&) { return NativeResult::Ok(NativeValue(Json::Dump(*doc))); });
    return object;
}

}  // namespace

void VideoRevenueNative::Register() {
    // Answers still queued from earlier starts are delivered before the record is reset. `code`
    // and `message` need no reset, since they are used only when `fails` is set and `SetInitFails`
    // writes all three together.
    Thread().Flush();
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().fails = false;
        S().inits = 0;
        S().appId.clear();
        S().platformAppId.clear();
        S().debug = false;
        S().tracked.clear();
    }
    NativeRegistry::Register(
        NativeClass(kClassName)
            .Static("newConfig",
                    [](const NativeArgs& a) {
                        // The secret must be a non-empty string, but it is only checked here and
                        // not handed to the config.
                        if (a.size() < 2 || !a[0].AsObject() || Text(a[1]).empty())
                            return NativeResult::Fail("IllegalArgumentException",
                                                      "context and app secret needed");
                        return NativeResult::Ok(NativeValue(NewConfig()));
                    })
            .Static("init",
                    [](const NativeArgs& a) {
                        if (a.size() < 2 || !a[0].AsObject() || !a[1].AsObject())
                            return NativeResult::Fail("IllegalArgumentException",
                                                      "config and listener needed");
                        // Must run before the lock below: `describe` takes the same mutex, which
                        // is not recursive.
                        a[0].AsObject()->Call("describe");
                        NativeObjectPtr listener = a[1].AsObject();
                        bool fails;
                        int32_t code;
                        std::string message;
                        {
                            // Counts each accepted start, failing ones included, and takes the
                            // scripted answer as it stands now. A later `SetInitFails` changes
                            // later starts, not this one.
                            std::lock_guard<std::mutex> lock(S().mutex);
                            ++S().inits;
                            fails = S().fails;
                            code = S().code;
                            message = S().message;
                        }
                        // Everything is captured by value because the answer may run after `init`
                        // has returned.
                        Thread().Post([listener, fails, code, message] {
                            if (fails)
                                listener->Call("onFail", {NativeValue(code), NativeValue(message)});
                            else
                                listener->Call("onSuccess");
                        });
                        return NativeResult::Ok();
                    })
            .Static("newJson", [](const NativeArgs&) { return NativeResult::Ok(NativeValue(NewJson())); })
            .Static("trackAdRevenue", [](const NativeArgs& a) {
                if (a.empty() || !a[0].AsObject())
                    return NativeResult::Fail("IllegalArgumentException", "no event");
                auto text = a[0].AsObject()->Call("toString");
                // An object whose `toString` fails is still recorded, as an empty string, so the
                // number of events matches the number of accepted calls.
                const std::string json = text.ok ? Text(text.value) : std::string();
                {
                    std::lock_guard<std::mutex> lock(S().mutex);
                    S().tracked.push_back(json);
                }
                Log::Write(LogType::Log, "[sdk] video-revenue trackAdRevenue " + json);
                return NativeResult::Ok();
            }));
}

void VideoRevenueNative::Unregister() {
    NativeRegistry::Unregister(kClassName);
}

// The three values change under one lock, so a start cannot pair a new code with an old message.
void VideoRevenueNative::SetInitFails(bool fails, int32_t code, std::string message) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().fails = fails;
    S().code = code;
    S().message = std::move(message);
}

void VideoRevenueNative::Flush() {
    Thread().Flush();
}

int32_t VideoRevenueNative::InitCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().inits;
}
std::string VideoRevenueNative::LastAppId() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().appId;
}
std::string VideoRevenueNative::LastPlatformAppId() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().platformAppId;
}
bool VideoRevenueNative::LastDebugMode() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().debug;
}
// Returns a copy, so the caller can walk it while further events are tracked.
std::vector<std::string> VideoRevenueNative::TrackedEvents() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().tracked;
}

}  // namespace engine
