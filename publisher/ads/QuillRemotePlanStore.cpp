/*
 * Keeps each format's record as one text in the player preferences, without looking at its
 * content. `KeyOf` gives all three operations the same key, and every change is flushed at once so
 * that it does not depend on a later save.
 */
#include "publisher/ads/QuillRemotePlanStore.h"

#include "engine/store/PlayerPrefs.h"

std::string PrefsQuillRemotePlanStore::KeyOf(QuillAdFormat format) {
    // Any format other than `Rewarded` maps to the interstitial key.
    return std::string(KEY_PREFIX) + (format == QuillAdFormat::Rewarded ? "REWARDED" : "INTERSTITIAL");
}

std::optional<std::string> PrefsQuillRemotePlanStore::Load(QuillAdFormat format) {
    std::string key = KeyOf(format);
    // Separates a missing key from a stored empty text, which is returned as "".
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return engine::PlayerPrefs::GetString(key, "");
}

void PrefsQuillRemotePlanStore::Save(QuillAdFormat format, const std::string& json) {
    engine::PlayerPrefs::SetString(KeyOf(format), json);
    engine::PlayerPrefs::Save();
}

void PrefsQuillRemotePlanStore::Delete(QuillAdFormat format) {
    std::string key = KeyOf(format);
    if (!engine::PlayerPrefs::HasKey(key)) return;
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::Save();
}
