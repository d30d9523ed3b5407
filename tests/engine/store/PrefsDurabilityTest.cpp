// A writer process saves in a loop and is killed with SIGKILL at random moments; every reopen must find the
// store exactly as one completed save left it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/ScopedPrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kInts = 30;
constexpr int kFloats = 10;
constexpr int kTexts = 10;

std::string TextFor(int32_t save, int i) {
    // Long and of varying length, so that a save touches several pages of the file.
    std::string unit = std::to_string(save) + ":" + std::to_string(i) + ";";
    std::string text;
    const size_t length = 300 + static_cast<size_t>(save % 40) * 25;
    while (text.size() < length)
        text += unit;
    return text;
}

// The state that save number `save` leaves behind.
void ApplySave(int32_t save) {
    if (save % 5 == 0) PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("counter", save);
    for (int i = 0; i < kInts; ++i)
        PlayerPrefs::SetInt("int" + std::to_string(i), save * 31 + i);
    for (int i = 0; i < kFloats; ++i)
        PlayerPrefs::SetFloat("float" + std::to_string(i), save + i * 0.25f);
    for (int i = 0; i < kTexts; ++i)
        PlayerPrefs::SetString("text" + std::to_string(i), TextFor(save, i));
    if (save % 2 == 1) {
        PlayerPrefs::SetInt("odd", save);
    } else {
        PlayerPrefs::DeleteKey("odd");
    }
    switch (save % 3) {
        case 0:
            PlayerPrefs::SetInt("kind", save);
            break;
        case 1:
            PlayerPrefs::SetFloat("kind", static_cast<float>(save));
            break;
        default:
            PlayerPrefs::SetString("kind", std::to_string(save));
            break;
    }
}

// Empty when the store holds exactly the state of `save` (0: nothing saved yet), else the first difference.
std::string Mismatch(const PrefsStore& store, int32_t save) {
    if (save == 0) return store.size() == 0 ? "" : "keys present before the first save";
    const size_t expectedKeys = 1 + kInts + kFloats + kTexts + 1 + (save % 2 == 1 ? 1 : 0);
    if (store.size() != expectedKeys) {
        return "holds " + std::to_string(store.size()) + " keys, expected " + std::to_string(expectedKeys);
    }
    for (int i = 0; i < kInts; ++i) {
        if (store.GetInt("int" + std::to_string(i), -1) != save * 31 + i) return "int" + std::to_string(i);
    }
    for (int i = 0; i < kFloats; ++i) {
        if (store.GetFloat("float" + std::to_string(i), -1.0f) != save + i * 0.25f)
            return "float" + std::to_string(i);
    }
    for (int i = 0; i < kTexts; ++i) {
        if (store.GetString("text" + std::to_string(i)) != TextFor(save, i))
            return "text" + std::to_string(i);
    }
    if (store.HasKey("odd") != (save % 2 == 1)) return "odd";
    const bool kindOk = save % 3 == 0   ? store.GetInt("kind", -1) == save
                        : save % 3 == 1 ? store.GetFloat("kind", -1.0f) == static_cast<float>(save)
                                        : store.GetString("kind") == std::to_string(save);
    return kindOk ? "" : "kind";
}

// The writer: continues from what the store holds and reports each save number once Save() has returned.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
    Log::SetConsoleEnabled(false);
    if (!PlayerPrefs::Open(folder)) _exit(2);
    for (int32_t save = PlayerPrefs::GetInt("counter", 0) + 1;; ++save) {
        ApplySave(save);
        if (!PlayerPrefs::Save()) _exit(3);
        if (write(reportFd, &save, sizeof save) != static_cast<ssize_t>(sizeof save)) _exit(4);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

TEST(PrefsDurability, KilledWriterAlwaysLeavesTheLastCompletedSaveWhole) {
    ScopedPrefsStore scratch;
    const fs::path folder = scratch.folder();
    PlayerPrefs::Close();  // the writer must be the only process with the file open

    const uint32_t seed = 20240611;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(0, 120);
    int32_t known = 0;  // the save the store was last seen holding
    int32_t totalReported = 0;
    LogCapture log;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(folder, fds[1]);
        }
        close(fds[1]);

        int32_t reported = -1;
        std::vector<char> pending;
        auto take = [&](bool block) {
            char buffer[4096];
            for (;;) {
                pollfd p{fds[0], POLLIN, 0};
                if (!block && poll(&p, 1, 0) <= 0) return;
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0) return;
                pending.insert(pending.end(), buffer, buffer + n);
                while (pending.size() >= sizeof(int32_t)) {
                    std::memcpy(&reported, pending.data(), sizeof reported);
                    pending.erase(pending.begin(), pending.begin() + sizeof reported);
                    ++totalReported;
                }
            }
        };
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
        while (std::chrono::steady_clock::now() < killAt) {
            take(false);
            usleep(500);
        }
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited early: " << status;
        take(true);  // what the writer reported before it died
        close(fds[0]);

        // The kill may fall after a save completed and before its report: that save may be there too.
        const int32_t completed = reported >= 0 ? reported : known;
        {
            PrefsStore store(folder);
            ASSERT_TRUE(store.persistent());
            const int32_t found = store.GetInt("counter", 0);
            EXPECT_TRUE(found == completed || found == completed + 1)
                << "found save " << found << ", last completed " << completed;
            EXPECT_EQ(Mismatch(store, found), "") << "in save " << found;
            known = found;
        }
        EXPECT_EQ(IntegrityCheck(folder / PrefsStore::kFileName), "ok");
    }
    EXPECT_EQ(log.CountOf(LogType::Error), 0u) << ::testing::PrintToString(log.Messages());
    EXPECT_FALSE(fs::exists(folder / "prefs.db.corrupt-1"));
    // The writer must have got going, or the kills proved nothing.
    EXPECT_GT(totalReported, 20);
}

}  // namespace
}  // namespace engine
