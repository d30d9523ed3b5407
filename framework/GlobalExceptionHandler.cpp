/*
 * Awake claims the shared instance and registers a log callback, OnLog answers an error entry with
 * two more error lines, and OnDestroy takes the callback out again.
 */
#include "framework/GlobalExceptionHandler.h"

#include <string>

#include "engine/core/GameObject.h"

using namespace engine;

void GlobalExceptionHandler::Awake() {
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance_ = Ref<GlobalExceptionHandler>(this);
    if (transform()->IsRoot()) Object::DontDestroyOnLoad(gameObject());
    // The callback holds a handle instead of `this`, so a log line arriving after the object is
    // destroyed finds null and is skipped.
    Ref<GlobalExceptionHandler> self(this);
    handler_ = Log::AddHandler([self](const LogEntry& e) {
        if (GlobalExceptionHandler* h = self.Get()) h->OnLog(e);
    });
}

void GlobalExceptionHandler::OnDestroy() {
    // Still 0 in a duplicate, which left Awake before registering.
    if (handler_ != 0) Log::RemoveHandler(handler_);
    handler_ = 0;
}

void GlobalExceptionHandler::OnLog(const LogEntry& e) {
    // Its own two lines are errors too: without the guard each would be repeated for ever.
    if (writing_) return;
    if (e.type != LogType::Error && e.type != LogType::Exception) return;
    writing_ = true;
    Log::Error("An exception occurred: " + std::string(e.message));
    Log::Error("Stack Trace: " + std::string(e.stackTrace));
    writing_ = false;
}
