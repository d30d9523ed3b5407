#include "engine/native/AgeSignalsNative.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/native/CallbackThread.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativeRegistry.h"

namespace engine {

AgeSignalsNativeAnswer AgeSignalsNativeAnswer::Status(int32_t s) {
    AgeSignalsNativeAnswer a;
    a.status = s;
    return a;
}

AgeSignalsNativeAnswer AgeSignalsNativeAnswer::Shared(std::optional<int32_t> lower,
                                                      std::optional<int32_t> upper) {
    AgeSignalsNativeAnswer a;
    a.status = AgeSignalsNative::kStatusShared;
    a.ageLower = lower;
    a.ageUpper = upper;
    return a;
}

AgeSignalsNativeAnswer AgeSignalsNativeAnswer::Failed(std::string message, std::optional<int32_t> code) {
    AgeSignalsNativeAnswer a;
    a.kind = Kind::Failure;
    a.failureMessage = std::move(message);
    a.errorCode = code;
    return a;
}

namespace {

// One platform task: completes once, then calls whichever listeners are (or become) attached.
struct TaskState {
    std::mutex mutex;
    bool done = false;
    AgeSignalsNativeAnswer answer;
    NativeObjectPtr onSuccess;
    NativeObjectPtr onFailure;
    bool delivered = false;
};

struct StandIn {
    std::mutex mutex;
    std::deque<AgeSignalsNativeAnswer> access;
    std::deque<AgeSignalsNativeAnswer> check;
    std::vector<std::shared_ptr<TaskState>> heldTasks;
    bool createFails = false;
    int32_t creates = 0;
    int32_t accessRequests = 0;
    int32_t checkRequests = 0;
    CallbackThread thread;
};

StandIn& S() {
    static StandIn s;
    return s;
}

NativeValue IntGetter(const std::optional<int32_t>& v, bool boxed) {
    if (!v) return {};
    if (boxed) return NativeObject::BoxInt(*v);
    return *v;
}

NativeObjectPtr MakeResult(const AgeSignalsNativeAnswer& a) {
    auto r = std::make_shared<NativeObject>("AgeSignalsResult");
    auto def = [&](const char* name, std::optional<int32_t> v) {
        bool boxed = a.boxedIntegers;
        r->Define(name, [v, boxed](const NativeArgs&) { return NativeResult::Ok(IntGetter(v, boxed)); });
    };
    def("ageSignalsStatus", a.status);
    def("ageLower", a.ageLower);
    def("ageUpper", a.ageUpper);
    def("ageRangeSource", a.ageRangeSource);
    def("significantChangeStatus", a.significantChangeStatus);
    auto ms = a.significantChangeApprovalMs;
    r->Define("significantChangeApprovalDate", [ms](const NativeArgs&) {
        if (!ms) return NativeResult::Ok();
        auto date = std::make_shared<NativeObject>("Date");
        int64_t value = *ms;
        date->Define("getTime", [value](const NativeArgs&) { return NativeResult::Ok(value); });
        return NativeResult::Ok(date);
    });
    auto id = a.installId;
    r->Define("installId", [id](const NativeArgs&) {
        if (!id) return NativeResult::Ok();
        return NativeResult::Ok(NativeObject::Text("InstallId", *id));
    });
    return r;
}

NativeObjectPtr MakeFailure(const AgeSignalsNativeAnswer& a) {
    std::string cls = a.failureClass.empty() ? AgeSignalsNative::kExceptionClass : a.failureClass;
    auto f = std::make_shared<NativeObject>(cls);
    std::string message = a.failureMessage;
    f->Define("getMessage", [message](const NativeArgs&) { return NativeResult::Ok(message); });
    f->Define("getClass", [cls](const NativeArgs&) {
        auto c = std::make_shared<NativeObject>("Class");
        c->Define("getName", [cls](const NativeArgs&) { return NativeResult::Ok(cls); });
        return NativeResult::Ok(c);
    });
    if (a.errorCode) {
        int32_t code = *a.errorCode;
        f->Define("getErrorCode", [code](const NativeArgs&) { return NativeResult::Ok(code); });
    }
    return f;
}

// Posts the listener call once the task is done and the matching listener is attached.
void TryDeliver(const std::shared_ptr<TaskState>& task) {
    NativeObjectPtr listener;
    NativeValue payload;
    std::string method;
    {
        std::lock_guard<std::mutex> lock(task->mutex);
        if (!task->done || task->delivered) return;
        if (task->answer.kind == AgeSignalsNativeAnswer::Kind::Success) {
            if (!task->onSuccess) return;
            listener = task->onSuccess;
            payload = MakeResult(task->answer);
            method = "onSuccess";
        } else {
            if (!task->onFailure) return;
            listener = task->onFailure;
            payload = MakeFailure(task->answer);
            method = "onFailure";
        }
        task->delivered = true;
    }
    S().thread.Post([listener, payload, method] { listener->Call(method, {payload}); });
}

void Complete(const std::shared_ptr<TaskState>& task) {
    {
        std::lock_guard<std::mutex> lock(task->mutex);
        task->done = true;
    }
    TryDeliver(task);
}

NativeObjectPtr MakeTask(const std::shared_ptr<TaskState>& state) {
    auto task = std::make_shared<NativeObject>("Task");
    std::weak_ptr<NativeObject> self = task;
    auto attach = [state, self](bool success) {
        return [state, self, success](const NativeArgs& args) {
            NativeObjectPtr listener = args.empty() ? nullptr : args[0].AsObject();
            if (!listener) return NativeResult::Fail("NullPointerException", "listener");
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                (success ? state->onSuccess : state->onFailure) = listener;
            }
            TryDeliver(state);
            return NativeResult::Ok(self.lock());
        };
    };
    task->Define("addOnSuccessListener", attach(true));
    task->Define("addOnFailureListener", attach(false));
    return task;
}

NativeResult StartTask(bool accessStage) {
    AgeSignalsNativeAnswer answer;
    {
        auto& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto& queue = accessStage ? s.access : s.check;
        (accessStage ? s.accessRequests : s.checkRequests)++;
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        } else if (accessStage) {
            answer = AgeSignalsNativeAnswer::Status(AgeSignalsNative::kStatusNotShared);
        } else {
            answer = AgeSignalsNativeAnswer::Shared(std::nullopt, std::nullopt);
        }
    }
    if (answer.kind == AgeSignalsNativeAnswer::Kind::IssueFails) {
        return NativeResult::Fail("IllegalStateException", answer.failureMessage);
    }
    auto state = std::make_shared<TaskState>();
    bool never = answer.kind == AgeSignalsNativeAnswer::Kind::Never;
    bool held = answer.held;
    state->answer = std::move(answer);
    NativeObjectPtr task = MakeTask(state);
    if (held) {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().heldTasks.push_back(state);
    } else if (!never) {
        Complete(state);
    }
    return NativeResult::Ok(task);
}

NativeResult RequiresObjectArg(const NativeArgs& args, const char* what) {
    if (args.empty() || !args[0].AsObject()) return NativeResult::Fail("NullPointerException", what);
    return NativeResult::Ok();
}

NativeObjectPtr MakeManager() {
    auto manager = std::make_shared<NativeObject>("AgeSignalsManager");
    manager->Define("requestAgeSignalsAccess", [](const NativeArgs& args) {
        NativeResult check = RequiresObjectArg(args, "request");
        if (!check.ok) return check;
        return StartTask(true);
    });
    manager->Define("checkAgeSignals", [](const NativeArgs& args) {
        NativeResult check = RequiresObjectArg(args, "request");
        if (!check.ok) return check;
        return StartTask(false);
    });
    return manager;
}

NativeObjectPtr MakeBuilder(const char* requestName) {
    auto builder = std::make_shared<NativeObject>(std::string(requestName) + "$Builder");
    std::weak_ptr<NativeObject> self = builder;
    builder->Define("setActivity", [self](const NativeArgs&) { return NativeResult::Ok(self.lock()); });
    std::string name = requestName;
    builder->Define("build", [name](const NativeArgs&) {
        return NativeResult::Ok(std::make_shared<NativeObject>(name));
    });
    return builder;
}

}  // namespace

void AgeSignalsNative::Register() {
    {
        auto& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.access.clear();
        s.check.clear();
        s.heldTasks.clear();
        s.createFails = false;
        s.creates = s.accessRequests = s.checkRequests = 0;
    }
    NativeRegistry::Register(NativeClass(kFactoryClass).Static("create", [](const NativeArgs& args) {
        {
            auto& s = S();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.creates++;
            if (s.createFails)
                return NativeResult::Fail("UnsupportedOperationException", "age signals unavailable");
        }
        NativeResult check = RequiresObjectArg(args, "context");
        if (!check.ok) return check;
        return NativeResult::Ok(MakeManager());
    }));
    NativeRegistry::Register(NativeClass(kAccessRequestClass).Static("builder", [](const NativeArgs&) {
        return NativeResult::Ok(MakeBuilder(kAccessRequestClass));
    }));
    NativeRegistry::Register(NativeClass(kSignalsRequestClass).Static("builder", [](const NativeArgs&) {
        return NativeResult::Ok(MakeBuilder(kSignalsRequestClass));
    }));
}

void AgeSignalsNative::Unregister() {
    NativeRegistry::Unregister(kFactoryClass);
    NativeRegistry::Unregister(kAccessRequestClass);
    NativeRegistry::Unregister(kSignalsRequestClass);
}

void AgeSignalsNative::QueueAccessAnswer(AgeSignalsNativeAnswer answer) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().access.push_back(std::move(answer));
}

void AgeSignalsNative::QueueCheckAnswer(AgeSignalsNativeAnswer answer) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().check.push_back(std::move(answer));
}

void AgeSignalsNative::SetCreateFails(bool fails) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().createFails = fails;
}

void AgeSignalsNative::ReleaseHeld() {
    std::vector<std::shared_ptr<TaskState>> held;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        held.swap(S().heldTasks);
    }
    for (const auto& task : held)
        Complete(task);
}

void AgeSignalsNative::Flush() {
    S().thread.Flush();
}

int32_t AgeSignalsNative::CreateCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().creates;
}

int32_t AgeSignalsNative::AccessRequestCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().accessRequests;
}

int32_t AgeSignalsNative::CheckRequestCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().checkRequests;
}

std::thread::id AgeSignalsNative::CallbackThreadId() {
    return S().thread.id();
}

}  // namespace engine
