#pragma once
// The service layer's levelled, tagged log. Every line reads " KVSDKBundle/" + tag + ": " + message and goes
// to the engine log; the level decides which lines are written at all. Callable from any thread (SDK and
// native callbacks log from theirs).
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvel::Bundles::Internal {

enum class KVLogLevel : int32_t { ERROR = 0, WARNING = 1, DEBUG = 2 };
const char* EnumName(KVLogLevel level);

class KVLog {
public:
    static void Initialize(KVLogLevel level);
    static void Initialize(int32_t level);
    static int32_t Level();

    // Switches the program's log output on or off (the console echo of every line, and this log's own lines).
    static void EnableLogs();
    static void DisableLogs();
    static bool IsLogsEnabled();

    static std::string Format(std::string_view tag, std::string_view message);

    static void Log(std::string_view tag, std::string_view message);   // level >= DEBUG
    static void LogW(std::string_view tag, std::string_view message);  // level >= WARNING
    static void LogE(std::string_view tag, std::string_view message);  // level >= ERROR

    // Developer narration: only with the settings' developer mode on (and, being a `Log`, at level DEBUG).
    static bool IsDevLogEnabled();
    static void LogDev(std::string_view tag, std::string_view message);
};

}  // namespace Korvel::Bundles::Internal
