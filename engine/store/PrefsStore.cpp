/*
 * Keeps preferences in a hash map and mirrors them to one SQLite table. Constructing with a folder
 * opens the file, checks it and loads its rows into the map; a damaged file is moved aside and an
 * empty one started. Reads and sets then touch only the map, while a set that changes something
 * notes its key in a dirty set and a full delete raises a flag. Saving applies the flag first and
 * then the dirty keys in one transaction, taking each key's current value from the map. Both
 * records are cleared only after the commit, so a failed save can be repeated.
 */
#include "engine/store/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Kinds as stored in the file's `kind` column; they are the variant's indices.
constexpr int kKindInt = 0;
// Files already saved hold these numbers, so renumbering would make old rows load as another kind
// or be skipped.
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// Tells Put whether a set may be dropped without marking the key. Kinds are compared first, so int
// 1 and float 1.0 differ and the set goes through.
bool SameValue(const std::variant<int32_t, float, std::string>& a,
               const std::variant<int32_t, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == kKindFloat) {
        // Bitwise, so that -0 replaces 0 and a NaN is always written.
        const float x = std::get<float>(a), y = std::get<float>(b);
        return std::memcmp(&x, &y, sizeof x) == 0 && !std::isnan(x);
    }
    return a == b;
}

// A file name as an SQLite URI ("file:/a%20b/prefs.db?mode=ro").
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    // Works on bytes: each one outside the plain set becomes a percent escape, so a '?' or '#' in
    // a folder name can't end the path early. A space is 0x20, giving hex[2] and hex[0], that is
    // %20. The unsigned type keeps bytes above 127 from becoming negative indices.
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// Appends to the file name itself, where operator/ would add a path component: prefs.db with
// "-wal" gives prefs.db-wal, the name SQLite uses.
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

}  // namespace

PrefsStore::PrefsStore() = default;

// Failures are logged, not reported to the caller: the store ends up either with an open database
// or with db_ null, which persistent() shows. file_ is set in both cases, so filePath() names the
// intended file even when it could not be used.
PrefsStore::PrefsStore(const fs::path& folder) : file_(folder / kFileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot create the data folder " + folder.string() + ": " + ec.message() +
                   "; values are kept in memory only");
        return;
    }
    std::string reason;
    // A store that may be read but not written (the file or its folder read-only) opens with its data; its
    // saves fail. It cannot be set aside either, so a damaged one leaves the store in memory.
    if (fs::exists(file_, ec) && !Writable(folder)) {
        if (TryOpen(Access::ReadOnly, reason) == OpenResult::Ok) {
            Log::Warning("PlayerPrefs: the store file " + file_.string() +
                         " can be read but not written; the saved game is loaded, new progress is not saved");
            return;
        }
        Log::Error("PlayerPrefs: the store file " + file_.string() + " is read-only and unreadable (" +
                   reason + "); values are kept in memory only");
        return;
    }
    OpenResult result = TryOpen(Access::ReadWrite, reason);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Unavailable) {
        Log::Error("PlayerPrefs: cannot open " + file_.string() + ": " + reason +
                   "; values are kept in memory only");
        return;
    }
    fs::path movedTo;
    if (!SetAside(movedTo)) {
        Log::Error("PlayerPrefs: the store file " + file_.string() + " is unreadable (" + reason +
                   ") and could not be moved aside; values are kept in memory only");
        return;
    }
    Log::Error("PlayerPrefs: the store file " + file_.string() + " is unreadable (" + reason +
               "); it was kept as " + movedTo.string() + " and an empty store was started");
    // The old file is out of the way, so this creates a new one. The first cause is logged before
    // this call because a failing open overwrites reason.
    if (TryOpen(Access::ReadWrite, reason) != OpenResult::Ok) {
        Log::Error("PlayerPrefs: cannot create a new store file " + file_.string() + ": " + reason +
                   "; values are kept in memory only");
    }
}

// An empty folder means the working directory, but access() fails on an empty path, so "." is
// asked about instead.
bool PrefsStore::Writable(const fs::path& folder) const {
    // The folder too: the database writes its log and index files beside the store.
    return ::access(file_.c_str(), W_OK) == 0 && ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

PrefsStore::~PrefsStore() {
    CloseDb();
}

// Statements go first: sqlite3_close refuses while a prepared statement is alive, and the
// connection would leak. Finalizing null does nothing, so this may run on a half-opened store or
// twice in a row.
void PrefsStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// For SQL without parameters or rows to read. SQLite allocates the message, so it is copied into
// reason and then freed; if there is none, the general text for the code is used. On success
// reason is left as it was.
bool PrefsStore::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// Goes from connection to integrity check to table layout, and only then to the steps that write,
// the prepared statements and the rows. Ok means db_ is open and values_ is loaded; after any
// other result there is no connection and the map is empty.
PrefsStore::OpenResult PrefsStore::TryOpen(Access access, std::string& reason) {
    std::error_code ec;
    // Taken before the open, which may create the file. The fail helper uses it to tell an
    // existing file that won't open from a place where none could be made.
    const bool existed = fs::exists(file_, ec);
    const bool readOnly = access != Access::ReadWrite;
    values_.clear();
    readOnly_ = readOnly;
    int rc;
    // Immutable has no open flag of its own and can only be asked for through a URI.
    if (access == Access::Immutable) {
        // Read as it lies, without the shared index file the folder cannot hold.
        rc = sqlite3_open_v2(FileUri(file_, "mode=ro&immutable=1").c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(file_.c_str(), &db_,
                             readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    }
    // The low byte is the general result code and the higher bits add detail: SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR.
    int primary = rc & 0xff;

    // Damage to the file sets it aside; a file that is busy, or a machine out of memory or disk, is not the
    // file's fault and leaves it alone for the next run.
    auto fail = [&](int code, std::string text) {
        // The text was copied into a string when fail was called, so a message owned by the
        // connection outlives the CloseDb below.
        reason = std::move(text);
        CloseDb();
        values_.clear();
        const int p = code & 0xff;
        if (p == SQLITE_BUSY || p == SQLITE_LOCKED || p == SQLITE_NOMEM || p == SQLITE_FULL) {
            return OpenResult::Unavailable;
        }
        // Where no file existed there is nothing to set aside. An existing file that can't be
        // opened falls through to Unreadable.
        if (p == SQLITE_CANTOPEN && !existed) return OpenResult::Unavailable;
        return OpenResult::Unreadable;
    };
    // SQLite can hand back a connection even when the open fails, and its message is the more
    // precise one. Without a connection only the text for the code is left.
    if (primary != SQLITE_OK) {
        return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
    // Set before the first query, so a short overlap with another process is waited out instead of
    // leaving this run in memory only.
    sqlite3_busy_timeout(db_, 2000);

    // Reads the first column of the first row of a statement's result.
    auto queryText = [&](const char* sql, std::string& out) -> int {
        // A result without rows counts as success and leaves out unchanged; the callers here pass
        // empty strings. The text belongs to the statement, so it is copied before the finalize.
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                out = text ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return code;
    };

    // Read-only checks first, so that a file set aside is kept exactly as it was found.
    std::string check;
    // Opening alone doesn't read the content, so a file that isn't a database is first noticed
    // here. A sound file gives the single row "ok"; otherwise the first row describes a problem
    // and goes into the reason.
    rc = queryText("PRAGMA quick_check", check);
    if (rc != SQLITE_OK && access == Access::ReadOnly && (rc & 0xff) != SQLITE_CORRUPT &&
        (rc & 0xff) != SQLITE_NOTADB) {
        // A store in write-ahead mode whose folder cannot hold the shared index: read the file as it lies.
        CloseDb();
        // Recurses once at most, since the condition above accepts ReadOnly and this call passes
        // Immutable.
        return TryOpen(Access::Immutable, reason);
    }
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);
    std::string hasTable;
    rc = queryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", hasTable);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    // The count arrives as text. A newly created file gives "0" and skips the layout check, as its
    // table is made further down.
    if (hasTable != "0") {
        // The store's own table and nothing like it: a table without the key as its primary key would take
        // every save as one more row, and a later start would read the oldest of them.
        sqlite3_stmt* columns = nullptr;
        rc =
            sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &columns, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
        // Collects the columns in table order, marking those in the primary key. The expected
        // table gives "key (primary key), kind, value"; an extra, missing, renamed or reordered
        // column gives a different text. Declared types are not compared.
        std::string layout;
        while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(columns, 0);
            if (!layout.empty()) layout += ", ";
            layout += name ? reinterpret_cast<const char*>(name) : "";
            if (sqlite3_column_int(columns, 1) != 0) layout += " (primary key)";
        }
        // Finalized before the result is judged, so that a failure leaves no live statement to
        // keep CloseDb from closing the connection.
        sqlite3_finalize(columns);
        if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
        if (layout != "key (primary key), kind, value") {
            return fail(SQLITE_CORRUPT, "the prefs table is not the store's own: " + layout);
        }
    }
    // Everything below writes to the file or prepares statements that do. A read-only store
    // therefore has null upsert_ and erase_, and Save must test readOnly_ before it reaches them.
    if (readOnly) {
        if (hasTable == "0") return OpenResult::Ok;  // nothing was ever saved in it
        return LoadValues(reason) ? OpenResult::Ok : fail(sqlite3_errcode(db_), reason);
    }

    std::string mode;
    rc = queryText("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (mode != "wal") {
        Log::Warning("PlayerPrefs: the folder of " + file_.string() +
                     " does not support the write-ahead log (" + mode +
                     "); saves are still atomic but slower");
    }
    std::string ignored;
    // With a write-ahead log, FULL syncs the log at each commit; a lower level could lose the
    // latest saves in a power cut.
    rc = queryText("PRAGMA synchronous=FULL", ignored);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    // Leaves an existing table alone. The value column has no declared type, so SQLite keeps each
    // value in the type it was bound with, which LoadValues checks against the kind.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              reason)) {
        return fail(sqlite3_errcode(db_), reason);
    }
    // Prepared after the table is created, because preparing against a missing table fails.
    // REPLACE acts on the primary key, so saving a key again overwrites its row, kind included.
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                            &upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    return LoadValues(reason) ? OpenResult::Ok : fail(sqlite3_errcode(db_), reason);
}

// Rebuilds the map from the table. A row is taken only when its kind and its SQLite type agree;
// others are counted and stay in the file, but their keys read as absent.
bool PrefsStore::LoadValues(std::string& reason) {
    values_.clear();
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    size_t skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. A value such as 2147483648, one above INT32_MAX, would
            // change in the cast, so it falls through to the skipped count.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                values_.emplace(std::move(key),
                                Value(std::in_place_index<kKindInt>, static_cast<int32_t>(v)));
                continue;
            }
        } else if (kind == kKindFloat &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
            // A NaN goes into the file as NULL.
            const float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(select, 2));
            values_.emplace(std::move(key), Value(std::in_place_index<kKindFloat>, v));
            continue;
        } else if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            // The pointer can be null for a value of zero length, which becomes an empty string.
            // Taking the size from SQLite keeps zero bytes inside a string.
            const void* data = sqlite3_column_blob(select, 2);
            const size_t size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            values_.emplace(std::move(key),
                            Value(std::in_place_index<kKindString>,
                                  data ? std::string(static_cast<const char*>(data), size) : std::string()));
            continue;
        }
        ++skipped;
    }
    sqlite3_finalize(select);
    // The loop ends on an error as well as at the last row. A partly filled map is emptied, since
    // its missing keys would look as if they had never been set.
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        values_.clear();
        return false;
    }
    if (skipped > 0) {
        Log::Warning("PlayerPrefs: " + std::to_string(skipped) + " entries of " + file_.string() +
                     " have an unknown kind or value and were skipped");
    }
    return true;
}

bool PrefsStore::SetAside(fs::path& movedTo) {
    CloseDb();
    std::error_code ec;
    fs::path candidate;
    // Takes the first number for which neither the file nor its log exists, because a rename would
    // replace an earlier kept file. With prefs.db.corrupt-1 present, n becomes 2 and the name
    // prefs.db.corrupt-2.
    for (int n = 1;; ++n) {
        candidate = WithSuffix(file_, ".corrupt-" + std::to_string(n));
        if (!fs::exists(candidate, ec) && !fs::exists(WithSuffix(candidate, "-wal"), ec)) break;
    }
    fs::rename(file_, candidate, ec);
    if (ec) return false;
    movedTo = candidate;
    // The log and index must go with the file: a new store would otherwise replay the old log into itself.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = WithSuffix(file_, suffix);
        if (fs::exists(companion, ec)) {
            fs::rename(companion, WithSuffix(candidate, suffix), ec);
            if (ec) return false;
        }
    }
    return true;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    // The map's transparent hash lets find take the view directly, so a read builds no temporary
    // string.
    auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != kKindInt) return defaultValue;
    return std::get<kKindInt>(it->second);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != kKindFloat) return defaultValue;
    return std::get<kKindFloat>(it->second);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != kKindString) return std::string(defaultValue);
    return std::get<kKindString>(it->second);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Value(std::in_place_index<kKindInt>, value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, Value(std::in_place_index<kKindFloat>, value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::in_place_index<kKindString>, std::string(value)));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The row itself goes at the next Save, which deletes the row of a dirty key it can't find in the
// map. An absent key returns early and leaves nothing pending.
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty(key);
}

// The value isn't remembered: with no open database the call has no effect.
void PrefsStore::SetBusyTimeoutMs(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

// Dropping the dirty keys loses nothing, as the flag covers every row. Keys set afterwards are
// marked again and written after the delete. The flag is raised even for an empty map, so rows
// skipped on loading are removed too.
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// Compares with memory, not with the file: setting a saved 5 to 5 leaves nothing pending, but
// going to 6 and back to 5 leaves the key dirty and writes 5 again.
void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkDirty(key);
}

// A key is held once however often it changes, so pendingChanges() counts keys, not calls. Looking
// it up first avoids building a string for a key already marked.
void PrefsStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::Save() {
    // Comes before the db_ test, so with nothing pending the result is true even for a store
    // without a file.
    if (pendingChanges() == 0) return true;
    if (!db_) {
        // One flag serves both this branch and the read-only one and is never reset, so repeated
        // saves log the problem once per store.
        if (!warnedMemoryOnly_) {
            Log::Warning("PlayerPrefs: no store file is open; saved values are kept in memory only");
            warnedMemoryOnly_ = true;
        }
        return false;
    }
    if (readOnly_) {
        if (!warnedMemoryOnly_) {
            Log::Error("PlayerPrefs: could not save " + std::to_string(pendingChanges()) + " changes to " +
                       file_.string() + ": the store file can be read but not written; they stay in memory");
            warnedMemoryOnly_ = true;
        }
        return false;
    }
    std::string reason;
    // The caller has already bound the values; this steps and then resets. The reset and clearing
    // happen after a failure too, so the statement is ready for the next key and keeps no pointer
    // to a string.
    auto bindAndStep = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    };
    auto write = [&]() {
        // IMMEDIATE takes the write lock at once, so a file held by another process fails here,
        // after the busy wait, before any row is touched.
        if (!Exec("BEGIN IMMEDIATE", reason)) return false;
        // Runs before the keys, or it would delete the values set since DeleteAll.
        if (clearAll_ && !Exec("DELETE FROM prefs", reason)) return false;
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            if (it == values_.end()) {
                // SQLITE_STATIC makes SQLite use the key's own bytes without a copy. That holds
                // because dirty_ and values_ don't change during the loop and bindAndStep clears
                // the binding.
                sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (!bindAndStep(erase_)) return false;
                continue;
            }
            const Value& value = it->second;
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
            switch (value.index()) {
                case kKindInt:
                    sqlite3_bind_int(upsert_, 3, std::get<kKindInt>(value));
                    break;
                case kKindFloat:
                    // A float widens to double without loss, so the cast on loading gives the same
                    // number back.
                    sqlite3_bind_double(upsert_, 3, std::get<kKindFloat>(value));
                    break;
                default: {
                    const std::string& text = std::get<kKindString>(value);
                    sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                    break;
                }
            }
            if (!bindAndStep(upsert_)) return false;
        }
        return Exec("COMMIT", reason);
    };
    if (!write()) {
        // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already
        // rolled back by itself, there is nothing to undo. A transaction left open would make the
        // next BEGIN fail. The rollback has its own message string, so the log below still gives
        // the first cause.
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
        }
        Log::Error("PlayerPrefs: could not save " + std::to_string(pendingChanges()) + " changes to " +
                   file_.string() + ": " + reason + "; they stay pending");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
