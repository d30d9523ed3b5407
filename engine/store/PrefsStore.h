#pragma once
// One preference store: typed values in memory, written to a SQLite file on Save(). PlayerPrefs is the
// static face the game uses; this class is the store behind it (and what the tests and benchmarks drive).
//
// Rules:
// - Each key holds one value of one kind (int, float or string). Setting a key replaces its value and kind;
//   reading it as another kind gives the caller's default.
// - A set changes memory only. Save() writes the keys changed (or deleted) since the last save in one
//   transaction, with the write-ahead log and full sync, so a crash at any moment leaves the file holding the
//   last completed save, whole.
// - A store file that cannot be read (not a database, damaged, foreign layout) is logged, renamed aside to
//   "<file>.corrupt-<n>" (with its -wal and -shm companions) and replaced by an empty store. It is never
//   deleted. A file held by another process is left alone and the store runs in memory only.
// - A store file that can be read but not written (it or its folder read-only) opens with its values; Save()
//   then fails with an error line (once) and the changes stay in memory.
// - A table named prefs that is not the store's own (other columns, no primary key on the key) counts as a
//   file that cannot be read.
// - When no file can be used at all the store still works, in memory only, and Save() reports false.
// Not thread-safe: the game uses it from the main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // A store with no file behind it.
    PrefsStore();
    // Opens (creating when needed) `folder`/prefs.db and loads it.
    explicit PrefsStore(const std::filesystem::path& folder);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // True when a file backs the store (its values were read from it).
    bool persistent() const { return db_ != nullptr; }
    // True when that file can be read but not written: saves fail and the changes stay in memory.
    bool readOnly() const { return db_ != nullptr && readOnly_; }
    const std::filesystem::path& filePath() const { return file_; }

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes; true when the file now holds every value in memory. On failure the changes
    // stay pending, so the next Save tries again.
    bool Save();
    // How long a save waits for another process that holds the file before it fails (default 2 s).
    void SetBusyTimeoutMs(int milliseconds);

    // Keys changed or deleted since the last save (a DeleteAll counts once).
    size_t pendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    size_t size() const { return values_.size(); }

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    enum class OpenResult { Ok, Unreadable, Unavailable };
    // ReadOnly: the file may be read but not written; Immutable: read-only, as the file lies on disk.
    enum class Access { ReadWrite, ReadOnly, Immutable };
    OpenResult TryOpen(Access access, std::string& reason);
    bool LoadValues(std::string& reason);
    bool Writable(const std::filesystem::path& folder) const;
    bool SetAside(std::filesystem::path& movedTo);
    void CloseDb();
    void Put(std::string_view key, Value value);
    void MarkDirty(std::string_view key);
    bool Exec(const char* sql, std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    Map values_;
    std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
    bool clearAll_ = false;
    bool readOnly_ = false;
    bool warnedMemoryOnly_ = false;
};

}  // namespace engine
