#pragma once
// The social network's app-events manager: starts and activates the SDK, holds events logged before it is
// ready (at most `MAX_STORED_EVENT_COUNT` of each kind) and sends them, in order, once it is. Log tag
// "[Facebook]". Main thread.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "publisher/services/Singleton.h"

namespace Korvel::Bundles::Internal::Analytics {

class FBMgr : public Singleton<FBMgr> {
public:
    static constexpr const char* TAG = "[Facebook]";
    static constexpr size_t MAX_STORED_EVENT_COUNT = 200;

    struct StoredPurchaseEvent {
        float Amount = 0.0f;
        std::string Currency;
        std::map<std::string, engine::Arg> Parameters;
    };

    bool IsInit() const { return IsInit_; }
    bool IsReady() const;
    static bool IsConfigured();

    void RequestInitialization() { m_initializationRequested = true; }
    bool InitializationRequested() const { return m_initializationRequested; }
    void TryInitialize();

    bool TrackEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
    bool LogEvent(const std::string& eventName, const std::string& parameterName, const engine::Arg& value);
    bool LogEvent(const std::string& eventName, const std::map<std::string, engine::Arg>* values);
    bool LogPurchase(float amount, const std::string& currency,
                     const std::map<std::string, engine::Arg>* values);

    size_t StoredCountForTests() const { return m_storedEvents.size() + m_storedComplexEvents.size(); }

private:
    void InitCallback();
    void Complete();
    void SendStored();

    bool IsInit_ = false;
    bool m_initializationRequested = false;
    bool m_isInitializing = false;
    std::vector<std::string> m_storedEvents;
    std::vector<std::pair<std::string, std::map<std::string, engine::Arg>>> m_storedComplexEvents;
    std::vector<StoredPurchaseEvent> m_storedPurchaseEvents;
};

}  // namespace Korvel::Bundles::Internal::Analytics
