/*
 * Forwards the static preference calls to one process-wide store held through a single pointer.
 * That pointer is never null: a memory-only store is made on first use, and opening or closing
 * swaps in another one, so the forwarding calls use it unchecked. Replacing the store destroys the
 * previous one along with its pending changes.
 */
#include "engine/store/PlayerPrefs.h"

#include <atomic>
#include <memory>

#include "engine/store/PrefsStore.h"

namespace engine {
namespace {

// Built on the first call, so a read during static initialisation elsewhere still finds a store.
// Returned by reference because Open and Close assign through it.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
    return store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& folder) {
    // Close the old file before opening, so that reopening the same folder never has two connections.
    Current() = std::make_unique<PrefsStore>();
    Current() = std::make_unique<PrefsStore>(folder);
    return Current()->persistent();
}

void PlayerPrefs::Close() {
    Current() = std::make_unique<PrefsStore>();
}

bool PlayerPrefs::IsPersistent() {
    return Current()->persistent();
}
std::filesystem::path PlayerPrefs::FilePath() {
    return Current()->filePath();
}
// The reference dies with its store: Open and Close destroy it, so don't keep it across either
// call.
PrefsStore& PlayerPrefs::Store() {
    return *Current();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Current()->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current()->DeleteAll();
}
namespace {
// Kept outside the store so that the count survives Open and Close, which replace the store.
std::atomic<int64_t> s_saveCount{0};
}
bool PlayerPrefs::Save() {
    s_saveCount.fetch_add(1);
    return Current()->Save();
}
int64_t PlayerPrefs::SaveCount() {
    return s_saveCount.load();
}
size_t PlayerPrefs::PendingChanges() {
    return Current()->pendingChanges();
}

}  // namespace engine
