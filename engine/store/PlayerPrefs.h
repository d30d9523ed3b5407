#pragma once
// The game's preference store as one static face, the way game and publisher code read and write saved
// values. It forwards to the one open PrefsStore (see PrefsStore.h for the rules: one kind per key, Save()
// writes the changed keys in one crash-safe transaction, an unreadable file is set aside, never deleted).
//
// Open(folder) once at start (the folder from DataFolder::Resolve), Close() at exit. Before Open and after
// Close the facade still works on an in-memory store that is never written, and Save() returns false.
// Close() drops changes not yet saved: call Save() first.
//
// Main thread only: nothing here takes a lock. Code on another thread must post to the main thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

class PlayerPrefs {
public:
    // Opens `folder`/prefs.db (creating folder and file when needed), replacing the store open now (whose
    // unsaved changes are dropped). True when a file backs the store; false means memory only (logged).
    static bool Open(const std::filesystem::path& folder);
    static void Close();
    // A file backs the store.
    static bool IsPersistent();
    // The file of the open store (empty when none was opened).
    static std::filesystem::path FilePath();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the changes since the last save; cheap when few keys changed (one small transaction) and free
    // when none did. False when nothing could be written (logged); the changes then stay pending.
    static bool Save();
    static size_t PendingChanges();
    // How many times `Save` was called in this process (a written save or not), for tests and tools.
    static int64_t SaveCount();

    // The store behind the facade, for tools and tests.
    static PrefsStore& Store();
};

}  // namespace engine
