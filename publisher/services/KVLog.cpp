/*
 * Filters tagged lines by one numeric level and an on/off switch, then hands them to the engine
 * log. Both settings are atomics, since writers on other threads read them while the main program
 * may change them.
 */
#include "publisher/services/KVLog.h"

#include <atomic>

#include "engine/core/Log.h"
#include "publisher/services/SDKBundle.h"

namespace Korvel::Bundles::Internal {
namespace {
std::atomic<int32_t> _logLevel{static_cast<int32_t>(KVLogLevel::DEBUG)};
std::atomic<bool> g_logsEnabled{true};
}  // namespace

const char* EnumName(KVLogLevel level) {
    switch (level) {
        case KVLogLevel::ERROR:
            return "ERROR";
        case KVLogLevel::WARNING:
            return "WARNING";
        case KVLogLevel::DEBUG:
            return "DEBUG";
    }
    // Reached when a cast integer matches no enumerator, for example level 7.
    return "DEBUG";
}

void KVLog::Initialize(KVLogLevel level) {
    Initialize(static_cast<int32_t>(level));
}

// The number is stored unchecked, so -1 silences even errors. Each call also switches logging back
// on, undoing an earlier DisableLogs.
void KVLog::Initialize(int32_t level) {
    _logLevel = level;
    EnableLogs();
}

int32_t KVLog::Level() {
    return _logLevel.load();
}

void KVLog::EnableLogs() {
    g_logsEnabled = true;
    engine::Log::SetConsoleEnabled(true);
}

void KVLog::DisableLogs() {
    g_logsEnabled = false;
    engine::Log::SetConsoleEnabled(false);
}

bool KVLog::IsLogsEnabled() {
    return g_logsEnabled.load();
}

std::string KVLog::Format(std::string_view tag, std::string_view message) {
    std::string line = " KVSDKBundle/";
    line.append(tag);
    line.append(": ");
    line.append(message);
    return line;
}

void KVLog::Log(std::string_view tag, std::string_view message) {
    // At level 1 this drops the line, while LogW and LogE still write theirs.
    if (!g_logsEnabled || _logLevel < 2) return;
    engine::Log::Info(Format(tag, message));
}

void KVLog::LogW(std::string_view tag, std::string_view message) {
    if (!g_logsEnabled || _logLevel < 1) return;
    engine::Log::Warning(Format(tag, message));
}

void KVLog::LogE(std::string_view tag, std::string_view message) {
    if (!g_logsEnabled || _logLevel < 0) return;
    engine::Log::Error(Format(tag, message));
}

bool KVLog::IsDevLogEnabled() {
    // Null settings count as developer mode off, so LogDev can be called before the settings
    // exist.
    auto settings = ::SDKBundle::SDKSettings();
    return settings != nullptr && settings->enableDevMode;
}

void KVLog::LogDev(std::string_view tag, std::string_view message) {
    if (IsDevLogEnabled()) Log(tag, message);
}

}  // namespace Korvel::Bundles::Internal
