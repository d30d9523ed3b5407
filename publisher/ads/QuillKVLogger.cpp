/*
 * Forwards each level to its KVLog counterpart, with m_tag on ordinary lines and a fixed tag on
 * developer ones.
 */
#include "publisher/ads/QuillKVLogger.h"

#include "publisher/services/KVLog.h"

using Korvel::Bundles::Internal::KVLog;

void QuillKVLogger::Info(const std::string& message) {
    KVLog::Log(m_tag, message);
}
void QuillKVLogger::Warn(const std::string& message) {
    KVLog::LogW(m_tag, message);
}
void QuillKVLogger::Error(const std::string& message) {
    KVLog::LogE(m_tag, message);
}
bool QuillKVLogger::IsDevEnabled() const {
    return KVLog::IsDevLogEnabled();
}
// Callers can ask IsDevEnabled first to avoid building the message.
void QuillKVLogger::Dev(const std::string& message) {
    KVLog::LogDev("[AdDev]", message);
}
