#pragma once
// A fill history in the preference store under one key, flushed to disk right after every write.
#include <string>

#include "publisher/ads/IQuillFillHistoryPersistence.h"

class PrefsFillHistoryPersistence : public IQuillFillHistoryPersistence {
public:
    explicit PrefsFillHistoryPersistence(std::string prefsKey) : m_prefsKey(std::move(prefsKey)) {}
    std::string Read(std::optional<std::string>& error) override;
    bool Write(const std::string& json, std::optional<std::string>& error) override;
    const std::string& PrefsKey() const { return m_prefsKey; }

private:
    std::string m_prefsKey;
};
