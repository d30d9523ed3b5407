/*
 * Sends each log line to stderr and to a list of handlers, and offers a recorder built on such a
 * handler. A published list is not modified: adding or removing a handler copies it, changes the
 * copy and swaps it in under one mutex, while a log call takes the current pointer and runs the
 * handlers with that mutex released. Each recorder guards its entries with a mutex of its own.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct HandlerSlot {
    Log::HandlerId id;
    Log::Handler fn;
};
using HandlerList = std::vector<HandlerSlot>;

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}
// Read or assign this pointer only with `HandlerMutex()` held. The function-local static is built
// on first use, so code that logs during static initialization finds a list.
std::shared_ptr<const HandlerList>& Handlers() {
    static std::shared_ptr<const HandlerList> list = std::make_shared<HandlerList>();
    return list;
}
std::atomic<bool> g_console{true};
std::atomic<Log::HandlerId> g_nextId{1};

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error: return "[error] ";
        case LogType::Assert: return "[assert] ";
        case LogType::Warning: return "[warning] ";
        case LogType::Exception: return "[exception] ";
        // Leaves the switch for the info prefix, as does a value outside the enum.
        case LogType::Log: break;
    }
    return "[info] ";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogEntry entry{type, std::string(message), std::string(stackTrace)};
    if (g_console.load(std::memory_order_relaxed)) {
        // The message is an argument, not the format, so a percent sign in it prints as is.
        std::fprintf(stderr, "%s%s\n", Prefix(type), entry.message.c_str());
    }
    std::shared_ptr<const HandlerList> list;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        list = Handlers();
    }
    for (const auto& slot : *list) {
        slot.fn(entry);
    }
}

Log::HandlerId Log::AddHandler(Handler handler) {
    // Ids start at 1, so the 0 that a capture's `id_` begins with matches no handler.
    HandlerId id = g_nextId.fetch_add(1);
    std::lock_guard<std::mutex> lock(HandlerMutex());
    auto next = std::make_shared<HandlerList>(*Handlers());
    next->push_back({id, std::move(handler)});
    Handlers() = std::move(next);
    return id;
}

void Log::RemoveHandler(HandlerId id) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    // An unknown id just publishes an equal list.
    auto next = std::make_shared<HandlerList>();
    for (const auto& slot : *Handlers()) {
        if (slot.id != id) next->push_back(slot);
    }
    Handlers() = std::move(next);
}

void Log::SetConsoleEnabled(bool enabled) { g_console.store(enabled); }
bool Log::ConsoleEnabled() { return g_console.load(); }

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture(bool silenceConsole) : state_(new State) {
    if (silenceConsole) {
        restoreConsole_ = true;
        // Saving the earlier setting lets captures nest: with the echo on, the outer one saves
        // true and the inner one false, and ending them in reverse order puts back false, then
        // true.
        previousConsole_ = Log::ConsoleEnabled();
        Log::SetConsoleEnabled(false);
    }
    State* state = state_;
    id_ = Log::AddHandler([state](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Unregistering comes first because the handler writes through the raw state pointer deleted
    // below.
    Log::RemoveHandler(id_);
    if (restoreConsole_) Log::SetConsoleEnabled(previousConsole_);
    delete state_;
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::vector<std::string> out;
    out.reserve(state_->entries.size());
    for (const auto& e : state_->entries) out.push_back(e.message);
    return out;
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    size_t n = 0;
    for (const auto& e : state_->entries) {
        // Counts lines, not occurrences: a message "aa" searched for "a" adds 1. An empty text
        // matches every line.
        if (e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

size_t LogCapture::Count(std::string_view text, LogType type) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    size_t n = 0;
    for (const auto& e : state_->entries) {
        if (e.type == type && e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

size_t LogCapture::CountOf(LogType type) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    size_t n = 0;
    for (const auto& e : state_->entries) {
        if (e.type == type) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // The handler stays registered, so recording goes on from an empty list.
    state_->entries.clear();
}

}  // namespace engine
