// The lock that keeps a second game off a data folder: exclusive while held, free again once released or
// once its holder is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/StoreLock.h"

namespace {

namespace fs = std::filesystem;
using engine::StoreLock;

class StoreLockTest : public ::testing::Test {
protected:
    StoreLockTest() {
        folder = fs::temp_directory_path() / ("store-lock-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~StoreLockTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(StoreLockTest, OneHolderAtATimeAndTheFileItGuardsIsLeftAsItWas) {
    const fs::path file = folder / "prefs.db";
    std::ofstream(file) << "saved";
    StoreLock first;
    ASSERT_EQ(first.Acquire(file), StoreLock::Result::Locked);
    EXPECT_TRUE(first.held());
    {
        StoreLock second;
        EXPECT_EQ(second.Acquire(file), StoreLock::Result::HeldElsewhere);
        EXPECT_FALSE(second.held());
        first.Release();
        EXPECT_EQ(second.Acquire(file), StoreLock::Result::Locked);
        EXPECT_EQ(first.Acquire(file), StoreLock::Result::HeldElsewhere);
    }  // going out of scope releases it
    EXPECT_EQ(first.Acquire(file), StoreLock::Result::Locked);
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "saved");
}

TEST_F(StoreLockTest, AMissingStoreIsMadeEmptyAndAFolderThatIsNotThereIsUnavailable) {
    StoreLock lock;
    EXPECT_EQ(lock.Acquire(folder / "fresh.db"), StoreLock::Result::Locked);
    EXPECT_TRUE(fs::exists(folder / "fresh.db"));
    EXPECT_EQ(fs::file_size(folder / "fresh.db"), 0u);
    StoreLock nowhere;
    EXPECT_EQ(nowhere.Acquire(folder / "missing" / "prefs.db"), StoreLock::Result::Unavailable);
    EXPECT_FALSE(nowhere.error().empty());
}

TEST_F(StoreLockTest, AChildProcessNeitherInheritsNorBlocksTheLockOnceItIsGone) {
    const fs::path file = folder / "prefs.db";
    StoreLock parent;
    ASSERT_EQ(parent.Acquire(file), StoreLock::Result::Locked);
    // A program the game starts must not carry the lock on (the descriptor closes on exec).
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execlp("sh", "sh", "-c", "ls -l /proc/$$/fd | grep -q prefs.db && exit 3; exit 0", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock's descriptor leaked into a started program";
    parent.Release();
    // A holder that dies without releasing (here: exits at once) frees the lock.
    pid = ::fork();
    if (pid == 0) {
        StoreLock child;
        ::_exit(child.Acquire(file) == StoreLock::Result::Locked ? 0 : 1);
    }
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(parent.Acquire(file), StoreLock::Result::Locked);
}

// The store sets a damaged file aside and starts a new one under the same name: the data folder must stay
// locked, or a second game could take the new file.
TEST_F(StoreLockTest, TheFolderStaysLockedWhenTheStoreSetsItsFileAside) {
    const fs::path file = folder / engine::PrefsStore::kFileName;
    std::ofstream(file) << std::string(8192, 'g');
    StoreLock game;
    ASSERT_EQ(game.Acquire(file), StoreLock::Result::Locked);
    {
        engine::LogCapture log;
        engine::PrefsStore store(folder);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(fs::exists(folder / "prefs.db.corrupt-1"));
        StoreLock second;
        EXPECT_EQ(second.Acquire(file), StoreLock::Result::HeldElsewhere);
        EXPECT_EQ(second.Acquire(folder / "prefs.db.corrupt-1"), StoreLock::Result::HeldElsewhere);
    }
    game.Release();
    StoreLock next;
    EXPECT_EQ(next.Acquire(file), StoreLock::Result::Locked);
}

}  // namespace
