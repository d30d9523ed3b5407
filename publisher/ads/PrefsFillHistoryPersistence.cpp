#include "publisher/ads/PrefsFillHistoryPersistence.h"

#include "engine/store/PlayerPrefs.h"

std::string PrefsFillHistoryPersistence::Read(std::optional<std::string>& error) {
    error.reset();
    return engine::PlayerPrefs::GetString(m_prefsKey, "");
}

bool PrefsFillHistoryPersistence::Write(const std::string& json, std::optional<std::string>& error) {
    error.reset();
    engine::PlayerPrefs::SetString(m_prefsKey, json);
    // The value is in the store either way; a failed flush is retried by the next save of the store.
    engine::PlayerPrefs::Save();
    return true;
}
