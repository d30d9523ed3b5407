// A headless start of the game executable finds the publisher's native classes: the desktop stand-ins answer
// the age-signal check and stand ready for the store review and the crash handler, so no class is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

TEST(GameStartNativeClassesTest, AHeadlessStartLogsNoMissingNativeClass) {
    const std::filesystem::path game = GameExecutable();
    ASSERT_TRUE(std::filesystem::exists(game)) << game;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-native-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path log = folder / "run.log";
    // Long enough for every start-up gate of the service layer and the adverts' start.
    const std::string command = game.string() + " --headless --seconds 8 --data-dir '" +
                                (folder / "data").string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string text = ReadTextFile(log);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_EQ(text.find("ClassNotFoundException"), std::string::npos) << text;
    // The age-signal check was answered, not passed by its time-out.
    EXPECT_NE(text.find("Age signals access status:"), std::string::npos) << text;
    EXPECT_NE(text.find("Ads Initialized"), std::string::npos) << text;
}

}  // namespace
