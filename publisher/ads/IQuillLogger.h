#pragma once
// A tiered coordinator's log: ordinary lines under the format's tag, developer narration under "[AdDev]".
#include <string>

class IQuillLogger {
public:
    virtual ~IQuillLogger() = default;
    virtual void Info(const std::string& message) = 0;
    virtual void Warn(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual bool IsDevEnabled() const = 0;
    virtual void Dev(const std::string& message) = 0;
};
