#pragma once
// Levelled log of the whole program. Every line goes to the registered handlers (a copy of the handler list
// is taken per line, so a handler may add or remove handlers, or log again) and, unless silenced, to stderr.
// Safe to call from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
};

class Log {
public:
    using Handler = std::function<void(const LogEntry&)>;
    using HandlerId = uint64_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static HandlerId AddHandler(Handler handler);
    static void RemoveHandler(HandlerId id);

    // Console echo (stderr); on by default. Tests that capture may silence it.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Records every line written while it lives. By default it also silences the console echo.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    // Lines whose message contains `text` (of any level, or of the given level).
    size_t Count(std::string_view text) const;
    size_t Count(std::string_view text, LogType type) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Contains(std::string_view text, LogType type) const { return Count(text, type) > 0; }
    size_t CountOf(LogType type) const;
    void Clear();

private:
    struct State;
    State* state_;
    Log::HandlerId id_ = 0;
    bool restoreConsole_ = false;
    bool previousConsole_ = true;
};

}  // namespace engine
