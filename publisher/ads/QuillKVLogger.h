#pragma once
// A tiered coordinator's log through the service layer's KVLog: ordinary lines under the format's tag
// ("[QuillInter]" or "[QuillRV]"), developer narration under "[AdDev]" only while developer logging is on.
#include <string>

#include "publisher/ads/IQuillLogger.h"

class QuillKVLogger : public IQuillLogger {
public:
    explicit QuillKVLogger(std::string tag) : m_tag(std::move(tag)) {}
    void Info(const std::string& message) override;
    void Warn(const std::string& message) override;
    void Error(const std::string& message) override;
    bool IsDevEnabled() const override;
    void Dev(const std::string& message) override;

private:
    std::string m_tag;
};
