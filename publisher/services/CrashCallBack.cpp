#include "publisher/services/CrashCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/native/NativeRegistry.h"
#include "engine/store/PlayerPrefs.h"

void CrashCallBack::Awake() {
    RegisterMessage("CarshInitCallBack", [this] { CarshInitCallBack(); });
    RegisterMessage("CarshCallBack", [this] { CarshCallBack(); });
    RegisterMessage("CarshHandle", [this] { CarshHandle(); });
    // Native messages address the object by name; hand them to this object's by-name messages on the main
    // thread. The native handler calls from whatever thread caught the crash: from another thread the message
    // (flush included) waits for the main thread's next frame; on the main thread it runs at once.
    engine::Ref<engine::GameObject> self(gameObject());
    receiver_ = engine::NativeRegistry::AddMessageReceiver(
        gameObject()->name(), [self](const std::string& method, const std::string& arg) {
            auto deliver = [self, method, arg] {
                if (self) self->SendMessage(method, arg, engine::SendMessageOptions::DontRequireReceiver);
            };
            if (engine::MainThread::IsMainThread()) {
                deliver();
            } else {
                engine::MainThread::Post(std::move(deliver));
            }
        });
    engine::Log::Info("CrashCallBack start, installing the native crash handler");
    Init();
}

void CrashCallBack::OnDestroy() {
    if (receiver_ != 0) engine::NativeRegistry::RemoveMessageReceiver(receiver_);
    receiver_ = 0;
}

bool CrashCallBack::Init() {
    engine::NativeResult r = engine::NativeRegistry::CallStatic(kNativeClass, "Init");
    if (!r.ok) {
        engine::Log::Error("CrashCallBack: native crash handler unavailable: " + r.error.ToString());
        return false;
    }
    return true;
}

void CrashCallBack::CarshInitCallBack() {
    engine::Log::Info("CrashCallBack: native crash handler installed");
}

void CrashCallBack::CarshCallBack() {
    engine::PlayerPrefs::Save();
    engine::Log::Info("CrashCallBack: crash caught, saved data flushed");
}

void CrashCallBack::CarshHandle() {
    engine::PlayerPrefs::Save();
    engine::Log::Info("CrashCallBack: crash being handled, saved data flushed");
}
