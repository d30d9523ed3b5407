/*
 * Ties one temporary folder to the open state of PlayerPrefs: construction creates and opens it,
 * destruction closes and deletes it.
 */
#include "engine/store/ScopedPrefsStore.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"

namespace engine {

ScopedPrefsStore::ScopedPrefsStore() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so `pattern` holds the real name
    // afterwards. `folder_` is set on success alone; empty means there is nothing to delete.
    if (mkdtemp(pattern.data())) {
        folder_ = pattern;
    } else {
        // Stay in memory rather than write into the working folder.
        Log::Error("ScopedPrefsStore: cannot create a temporary folder under " + base.string());
        PlayerPrefs::Close();
        return;
    }
    PlayerPrefs::Open(folder_);
}

ScopedPrefsStore::~ScopedPrefsStore() {
    // Closed first, so the folder is not deleted under an open store.
    PlayerPrefs::Close();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

std::filesystem::path ScopedPrefsStore::file() const {
    return folder_ / PrefsStore::kFileName;
}

bool ScopedPrefsStore::Reopen() {
    return PlayerPrefs::Open(folder_);
}

}  // namespace engine
