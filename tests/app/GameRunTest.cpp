// Runs the game executable headless the way a player's machine would, twice on one data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "tests/support/GameProcess.h"

namespace {

// Runs the game through the shell and waits for it, with both output streams in `logFile`. The
// quotes keep a path with spaces in one piece. A shell that did not exit normally gives -1, which
// no expected exit code equals.
int RunGame(const std::filesystem::path& dataDir, const std::filesystem::path& logFile) {
    std::string command = GameExecutable().string() + " --headless --seconds 60 --data-dir '" +
                          dataDir.string() + "' > '" + logFile.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameRunTest : public ::testing::Test {
protected:
    GameRunTest() {
        // The process id keeps test processes running side by side apart; leftovers under the same
        // name are removed first.
        folder = std::filesystem::temp_directory_path() / ("game-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~GameRunTest() override {
        // A failed ASSERT can leave the test with the store open, so it is closed here before its
        // files are deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(GameRunTest, TwoHeadlessRunsShareTheirStore) {
    ASSERT_TRUE(std::filesystem::exists(GameExecutable())) << GameExecutable();
    std::filesystem::path data = folder / "data";

    ASSERT_EQ(RunGame(data, folder / "first.log"), 0) << ReadTextFile(folder / "first.log");
    std::string first = ReadTextFile(folder / "first.log");
    EXPECT_NE(first.find(" Launch Awake Begin......"), std::string::npos) << first;
    // A new folder holds no earlier leaving time, so the time away is 0.
    EXPECT_NE(first.find("OffTime :0"), std::string::npos) << first;

    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    // The default of -1 makes a missing key fail too.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurLanguage", -1), 10);
    std::string day = engine::PlayerPrefs::GetString("LAST_DATE_TIME");
    auto parsed = engine::DateTime::TryParse(day);
    ASSERT_TRUE(parsed.has_value()) << day;
    EXPECT_EQ(parsed->ToString(), day);  // en-US "M/d/yyyy h:mm:ss tt"
    // The stored time is midnight, so a second run on the same day finds the same string.
    EXPECT_NE(day.find(" 12:00:00 AM"), std::string::npos) << day;
    std::string stamp = engine::PlayerPrefs::GetString("OfflineDate");
    ASSERT_FALSE(stamp.empty());
    // Between the runs the player switched to Chinese and left the game 400 seconds ago.
    engine::PlayerPrefs::SetInt("CurLanguage", 40);
    engine::PlayerPrefs::SetString("OfflineDate", std::to_string(std::stoll(stamp) - 400));
    // The second run is another process and sees only what was written out, so saving and closing
    // come first.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();

    ASSERT_EQ(RunGame(data, folder / "second.log"), 0) << ReadTextFile(folder / "second.log");
    std::string second = ReadTextFile(folder / "second.log");
    size_t at = second.find("OffTime :");
    ASSERT_NE(at, std::string::npos) << second;
    // "OffTime :" has 9 characters; stol reads the digits after it and stops at the first other
    // character.
    long away = std::stol(second.substr(at + 9));
    EXPECT_GE(away, 400);
    // The extra 60 seconds cover the real time that passes between the two runs.
    EXPECT_LE(away, 460);
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LAST_DATE_TIME"), day);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurLanguage", -1), 40);
    // The stamp was set back by 400, so reaching its old value again proves that the second run
    // saved a new one.
    EXPECT_GE(std::stoll(engine::PlayerPrefs::GetString("OfflineDate")), std::stoll(stamp));
}

}  // namespace
