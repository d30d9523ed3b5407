/*
 * Exercises the static PlayerPrefs calls against real SQLite files and reads results back through
 * the API, the captured log and the raw bytes on disk. Most tests follow one path: set values in
 * memory, Save to write them, then Reopen so that later reads can come only from the file.
 * PlayerPrefs is shared by the whole process, so a ScopedPrefsStore or an explicit Close sets the
 * starting point of a test. Damage tests close the store before touching its file and open it
 * again afterwards. The last test covers how the data folder is chosen and uses no store.
 */
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/ScopedPrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that bytes can be compared exactly. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller reopens the store.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(PlayerPrefsTypes, EachKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    ScopedPrefsStore store;
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "seven");

    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), 7);
    // No conversion between kinds: the stored 7 does not read as 7.0f or "7", the caller's default
    // comes back instead.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "none"), "none");

    EXPECT_EQ(PlayerPrefs::GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "none"), "none");

    EXPECT_EQ(PlayerPrefs::GetString("s", "none"), "seven");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);

    // Absent keys: the given default, or the zero value without one.
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // Setting another kind replaces the kind, also across a save and reopen.
    PlayerPrefs::SetString("i", "now text");
    // Save and Reopen together make the next reads come from the file. Without them only the copy
    // in memory would be tested.
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST(PlayerPrefsTypes, ValuesSurviveReopenExactly) {
    ScopedPrefsStore store;
    // The length must be given, since the constructor would otherwise stop at the first zero byte.
    // The literal has 19 characters, so 20 also takes in its terminating zero: the value has a
    // zero byte inside and one at its end.
    const std::string binary("nul\0inside \xff\xfe bytes", 20);
    const std::string big(100000, 'x');
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("tiny", 0.0104f);
    PlayerPrefs::SetFloat("negzero", -0.0f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("binary", binary);
    PlayerPrefs::SetString("big", big);
    // An empty key is a key like any other, and below an empty value counts as present: it reads
    // as "", not as the default.
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("emptyvalue", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 0.0104f);
    // -0.0f == 0.0f holds, so only the sign bit shows that the sign was kept. The default 1.0f is
    // positive, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ could not pass. The default 1.0f tells a missing
    // key from a stored NaN.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("binary"), binary);
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_TRUE(PlayerPrefs::HasKey("emptyvalue"));
    EXPECT_EQ(PlayerPrefs::GetString("emptyvalue", "default"), "");
}

TEST(PlayerPrefsSave, ReopenFindsSavedValuesAndNotUnsavedOnes) {
    ScopedPrefsStore store;
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::SetInt("changed", 1);
    PlayerPrefs::SetInt("deleted", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);

    PlayerPrefs::SetInt("changed", 2);
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("unsaved", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);  // a set reads back at once
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    // One overwrite, one delete and one new key make three. Pending changes are counted against
    // the last successful save.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 3u);

    ASSERT_TRUE(store.Reopen());  // closing drops what was not saved
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("changed"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("deleted"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST(PlayerPrefsSave, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    ScopedPrefsStore store;
    for (int i = 0; i < 5; ++i)
        PlayerPrefs::SetInt(std::string("k").append(std::to_string(i)), i);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("k1");
    PlayerPrefs::DeleteKey("never-there");  // nothing to write
    // Only "k1" counts; deleting a key that does not exist leaves no work for the next save.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("k1"));
    EXPECT_TRUE(PlayerPrefs::HasKey("k2"));

    // DeleteAll then a set before the save: only the new key survives.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("after", "kept");
    // DeleteAll shows in reads at once, before any save has reached the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("k0"));
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("k0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("k4"));
    EXPECT_EQ(PlayerPrefs::GetString("after"), "kept");

    // A deleted key set again before the save is written with its new value.
    PlayerPrefs::DeleteKey("after");
    PlayerPrefs::SetInt("after", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
}

TEST(PlayerPrefsSave, SettingTheSameValueIsNotAChange) {
    ScopedPrefsStore store;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("f", 0.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("f", 0.0f);
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 0u);
    PlayerPrefs::SetFloat("f", -0.0f);  // a different float, even though it compares equal
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
}

TEST(PlayerPrefsSave, AFailedSaveKeepsItsChangesForTheNextSave) {
    ScopedPrefsStore store;
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Keeps the wait for the lock short, so that the Save below gives up quickly while the other
    // connection still holds it.
    PlayerPrefs::Store().SetBusyTimeoutMs(10);

    // Another connection holds the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.file().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock right away. A plain BEGIN would wait for the first
    // statement, and the Save below would find the file free.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("b", 3);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("could not save", LogType::Error));
    }
    // Three calls leave two changes: DeleteAll makes the earlier set of "a" to 2 pointless, so it
    // is no longer counted.
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 2u);  // the DeleteAll and "b"
    // Ends the transaction without having written anything, which frees the lock for the retry.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(store.Reopen());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
}

TEST(PlayerPrefsSave, WithoutAnOpenFileValuesStayInMemoryAndSaveReportsFalse) {
    LogCapture log;
    // There is no ScopedPrefsStore here, so Close is what guarantees that no file is open. The
    // Close at the end drops "x" so that it does not stay in the shared store.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("x", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count("kept in memory only", LogType::Warning), 1u);  // said once, not per save
    EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
    PlayerPrefs::Close();
}

TEST(PlayerPrefsSave, AnUnusableFolderGivesAMemoryStore) {
    ScopedPrefsStore scratch;
    // A regular file where a parent folder is needed: creating "data" below it fails for any user,
    // root included, which file permissions would not ensure.
    const fs::path blocker = scratch.folder() / "a-file";
    WriteFile(blocker, "not a folder");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(blocker / "data"));
    EXPECT_TRUE(log.Contains("cannot create the data folder", LogType::Error));
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(ReadFile(blocker), "not a folder");
}

// One way to spoil a store file. The name becomes part of the test name, so it must be unique and
// hold only letters, digits or underscores.
struct Damage {
    const char* name;
    // Damages a store file that holds saved values.
    void (*apply)(const fs::path& file);
};

const Damage kDamages[] = {
    {"NotADatabase", [](const fs::path& f) { WriteFile(f, std::string(8192, 'g')); }},
    {"Truncated", [](const fs::path& f) { fs::resize_file(f, 100); }},
    {"DamagedPage",
     [](const fs::path& f) {
         std::string bytes = ReadFile(f);
         // The loop below writes up to byte 8191, so the file must be longer than that. A failed
         // ASSERT leaves only this lambda; the calling test goes on.
         ASSERT_GT(bytes.size(), 4096u * 2);
         // Overwrites bytes 4104 to 8191, which is the second 4096-byte block without its first 8
         // bytes. The first block, with SQLite's file header, stays intact, so the file still
         // looks like a database at its start.
         for (size_t i = 4096 + 8; i < 4096 * 2; ++i)
             bytes[i] = static_cast<char>(0xA5);
         WriteFile(f, bytes);
     }},
    {"ForeignLayout",
     [](const fs::path& f) {
         // The old file has to go first, since it already has a prefs table and CREATE TABLE would
         // fail on it.
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    // The right columns, but nothing keeps the keys unique: every save would add a row.
    {"NoPrimaryKey",
     [](const fs::path& f) {
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db,
                      "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value);"
                      "INSERT INTO prefs VALUES('key0', 2, 'old');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"PrimaryKeyOnAnotherColumn",
     [](const fs::path& f) {
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // All three column names are right, but uniqueness is on kind: such a table could hold
         // just one row for each kind, whatever the key.
         sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, kind INTEGER PRIMARY KEY, value)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
    {"ExtraColumn",
     [](const fs::path& f) {
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // Here the key is unique and the expected columns are all there; one column too many is
         // enough for the layout to be refused.
         sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value, note TEXT)", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
     }},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damage. Without it
// a failing parameter would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class PlayerPrefsDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PlayerPrefsDamage, AnUnreadableFileIsSetAsideAndReplacedByAnEmptyStore) {
    ScopedPrefsStore store;
    // 400 values of 40 characters are 16000 bytes of text alone, well over the 8192 bytes that the
    // DamagedPage entry asks for.
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    GetParam().apply(store.file());
    // Taken after the damage and before the reopen, as the reference for the copy that is set
    // aside.
    const std::string damaged = ReadFile(store.file());

    LogCapture log;
    EXPECT_TRUE(store.Reopen());
    EXPECT_TRUE(log.Contains("is unreadable", LogType::Error)) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("prefs.db.corrupt-1"));
    // The new store starts empty: nothing is rescued, not even the "key0" row that the
    // NoPrimaryKey file still holds in readable form.
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
    // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(ReadFile(store.folder() / "prefs.db.corrupt-1") == damaged);  // kept, byte for byte

    // The new store works, and a second damaged file gets the next name.
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    WriteFile(store.file(),
              "garbage again, long enough to be a header.......................................");
    // Drops the messages of the first reopen, so that the next check sees only what the second one
    // logs.
    log.Clear();
    EXPECT_TRUE(store.Reopen());
    EXPECT_TRUE(log.Contains("prefs.db.corrupt-2"));
    EXPECT_TRUE(fs::exists(store.folder() / "prefs.db.corrupt-1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
}

// Each table entry becomes its own test, with a name ending in, for example, "/Truncated". The
// "Files/" prefix also keeps this suite apart from the plain TEST below, which uses the same suite
// name with a different fixture.
INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsDamage, EntriesOfUnknownKindAreSkippedNotFatal) {
    ScopedPrefsStore store;
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::SetInt("bad", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.file().c_str(), &db), SQLITE_OK);
    // Edits the row directly, since the set calls store just an int, a float or a string and could
    // not produce such a kind.
    sqlite3_exec(db, "UPDATE prefs SET kind = 9 WHERE key = 'bad'", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    EXPECT_TRUE(store.Reopen());
    EXPECT_TRUE(log.Contains("1 entries", LogType::Warning));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    // One bad row costs only that row; the file stays in place and is not treated as damaged.
    EXPECT_FALSE(fs::exists(store.folder() / "prefs.db.corrupt-1"));
}

// Runs `body` where file permissions hold: root may write anything, so as root it runs in a child process
// that has given root up. The child's failures show in its output and fail the exit code.
template <class Body>
void WithoutRoot(Body body) {
    // An ordinary user is already bound by file permissions, so the body runs in this process and
    // its failures are reported directly.
    if (::geteuid() != 0) {
        body();
        return;
    }
    // The statement runs in a child, so what the body changes in memory never reaches the parent.
    // The group must be dropped before the user, because without root the process may no longer
    // change its group. Exit code 3 means root could not be given up, 1 that a check failed, 0
    // success. _exit leaves without running destructors of objects copied from the parent.
    EXPECT_EXIT(
        {
            ::dup2(2, 1);  // the child's failure lines, where the parent shows them
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            body();
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A saved game that may be read but not written: it opens with its values and the game goes on; saves fail
// with one clear line, keep their changes in memory, and the file is left exactly as it was.
TEST(PlayerPrefsReadOnly, AStoreThatCannotBeWrittenOpensWithItsDataAndSavesFail) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms folder;
    };
    // Group and others get read access as well, because the child that gave up root no longer owns
    // these files.
    const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // On a folder the execute bits allow reaching the files inside, so even the read-only folder
    // keeps them.
    const fs::perms x = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms rw = r | fs::perms::owner_write;
    const Case cases[] = {
        {"read-only file", r, rw | x},
        {"read-only folder", rw, r | x},
        {"both", r, r | x},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedPrefsStore store;
        PlayerPrefs::SetInt("CUR_WORLD_ID_KEY", 3);
        PlayerPrefs::SetString("BUILDING_BUILDID_1", R"({"target":[1,2]})");
        PlayerPrefs::SetFloat("CURRENCY_COIN", 12.5f);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // Read after Close and before the permissions change, to prove later that neither the open
        // nor the failed saves altered a byte.
        const std::string before = ReadFile(store.file());
        fs::permissions(store.file(), c.file);
        fs::permissions(store.folder(), c.folder);

        WithoutRoot([&] {
            LogCapture log;
            EXPECT_TRUE(PlayerPrefs::Open(store.folder()));
            EXPECT_TRUE(PlayerPrefs::Store().readOnly());
            EXPECT_EQ(PlayerPrefs::GetInt("CUR_WORLD_ID_KEY"), 3);
            EXPECT_EQ(PlayerPrefs::GetString("BUILDING_BUILDID_1"), R"({"target":[1,2]})");
            EXPECT_EQ(PlayerPrefs::GetFloat("CURRENCY_COIN"), 12.5f);
            EXPECT_TRUE(log.Contains("can be read but not written", LogType::Warning));

            PlayerPrefs::SetInt("CUR_WORLD_ID_KEY", 4);
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_FALSE(PlayerPrefs::Save());
            // Two failed saves give one error line. The count in it is 1 because only the world id
            // differs from the file.
            EXPECT_EQ(log.Count("could not save 1 changes", LogType::Error), 1u);
            EXPECT_EQ(PlayerPrefs::GetInt("CUR_WORLD_ID_KEY"), 4);
            EXPECT_EQ(PlayerPrefs::PendingChanges(), 1u);
            PlayerPrefs::Close();
        });
        // Write access has to come back before the Reopen below, which expects an ordinary store
        // again.
        fs::permissions(store.folder(), rw | x);
        fs::permissions(store.file(), rw);
        EXPECT_EQ(ReadFile(store.file()), before);
        EXPECT_FALSE(fs::exists(store.folder() / "prefs.db.corrupt-1"));
        ASSERT_TRUE(store.Reopen());
        // Still 3: the 4 was held only in memory and went with the Close, or with the child
        // process.
        EXPECT_EQ(PlayerPrefs::GetInt("CUR_WORLD_ID_KEY"), 3);
    }
}

TEST(DataFolderTest, OptionThenEnvironmentThenPerUserDefault) {
    struct Case {
        std::vector<const char*> args;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // Listed by precedence. Both spellings of the option beat GAME_DATA_DIR, which beats the
    // per-user folders. XDG_DATA_HOME=/x gives /x/space-base, but a relative value is passed over
    // in favour of HOME. An option without its folder falls through to the next source, and with
    // nothing set the result is a relative folder.
    const std::vector<Case> cases = {
        {{"game", "--data-dir", "/d/opt"}, {{"GAME_DATA_DIR", "/d/env"}}, "/d/opt"},
        {{"game", "--data-dir=/d/eq"}, {{"GAME_DATA_DIR", "/d/env"}}, "/d/eq"},
        {{"game"}, {{"GAME_DATA_DIR", "/d/env"}, {"HOME", "/home/p"}}, "/d/env"},
        {{"game"}, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/x/space-base"},
        {{"game"}, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/space-base"},
        {{"game", "--data-dir"}, {{"HOME", "/home/p"}}, "/home/p/.local/share/space-base"},
        {{"game"}, {}, "space-base-data"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // Plays the part of getenv: nullptr for an unset name, otherwise a pointer into the map of
        // the case, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataFolder::Resolve(static_cast<int>(c.args.size()), c.args.data(), env).string(),
                  c.expected)
            << c.args.back();
    }
    // One capture spans all cases; this message belongs to the case where --data-dir is the last
    // argument and no folder follows.
    EXPECT_TRUE(log.Contains("--data-dir needs a folder"));
}

}  // namespace
}  // namespace engine
