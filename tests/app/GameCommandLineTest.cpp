// The game executable as a player starts it: what it refuses on its command line, its help, one game per
// data folder, and stopping by signal (which must save, as quitting does).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreLock.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Starts the game with `args`, its output (both streams) going to `log`. With `display` the game sees a
// display and opens its window, which SDL's offscreen driver draws in memory.
pid_t Start(const std::vector<std::string>& args, const fs::path& log, bool display = false) {
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* out = std::fopen(log.c_str(), "wb");
        if (out == nullptr) ::_exit(127);
        ::dup2(::fileno(out), STDOUT_FILENO);
        ::dup2(::fileno(out), STDERR_FILENO);
        std::vector<char*> argv;
        std::string exe = GameExecutable().string();
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        if (display) {
            ::setenv("DISPLAY", ":offscreen", 1);
            // The window's graphics and desktop-bus libraries keep allocations to the end on purpose; the
            // sanitizer build would count them as the game's leaks.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

struct Finished {
    int exitCode = -1;  // -1: ended by a signal
    double cpuSeconds = 0.0;
};

Finished Wait(pid_t pid) {
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Finished f;
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return f;
}

// Waits (up to a minute) until the game's output contains `text`.
bool WaitForOutput(const fs::path& log, const std::string& text) {
    for (int i = 0; i < 600; ++i) {
        if (ReadTextFile(log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The frame count of the game's closing line "game: quit after N frames", or -1 without one.
int64_t FramesStepped(const std::string& output) {
    const std::string key = "game: quit after ";
    const size_t at = output.rfind(key);
    if (at == std::string::npos) return -1;
    return std::strtoll(output.c_str() + at + key.size(), nullptr, 10);
}

class GameCommandLineTest : public ::testing::Test {
protected:
    GameCommandLineTest() {
        folder = fs::temp_directory_path() / ("game-cli-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~GameCommandLineTest() override {
        engine::PlayerPrefs::Close();
        fs::remove_all(folder);
    }
    Finished Run(const std::vector<std::string>& args, std::string& output) {
        fs::path log = folder / "run.log";
        Finished f = Wait(Start(args, log));
        output = ReadTextFile(log);
        return f;
    }
    fs::path folder;
};

TEST_F(GameCommandLineTest, BadValuesAreRefusedWithTheirReasonBeforeTouchingTheSavedGame) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--seconds", "nan"}, "--seconds wants a number"},
        {{"--seconds", "inf"}, "--seconds wants a number"},
        {{"--seconds=-inf"}, "--seconds wants a number"},
        {{"--seconds", "-1"}, "--seconds wants a number"},
        {{"--seconds", "ten"}, "--seconds wants a number"},
        {{"--seconds", "1e12"}, "--seconds wants a number"},
        {{"--seconds", "3s"}, "--seconds wants a number"},
        {{"--frames", "0"}, "--frames wants a whole number"},
        {{"--frames", "2.5"}, "--frames wants a whole number"},
        {{"--frames", "-3"}, "--frames wants a whole number"},
        {{"--frames", "99999999999"}, "--frames wants a whole number"},
        {{"--size", "750"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "100x99999"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "axb"}, "--size wants WIDTHxHEIGHT"},
        {{"--screenshot", "shot.jpg"}, "--screenshot wants a file name ending in .png"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "/no/such/folder does not exist"},
        {{"--seconds"}, "--seconds is missing its value N"},
        {{"--frames"}, "--frames is missing its value N"},
        {{"--screenshot"}, "--screenshot is missing its value FILE.png"},
        {{"--size="}, "--size is missing its value WxH"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--seconds", "1", "--frames", "5"}, "give one of them"},
    };
    const fs::path data = folder / "data";
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        Finished f = Run(args, output);
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_EQ(f.exitCode, 2) << shown << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << shown << "\n" << output;
        EXPECT_NE(output.find("--help"), std::string::npos) << shown;  // where to read more
        EXPECT_FALSE(fs::exists(data)) << shown << ": a refused command line made the data folder";
    }
    // The data folder's own value, when it is the one missing.
    std::string output;
    EXPECT_EQ(Run({"--headless", "--data-dir"}, output).exitCode, 2);
    EXPECT_NE(output.find("--data-dir is missing its value DIR"), std::string::npos) << output;
}

TEST_F(GameCommandLineTest, HelpListsEveryOptionOnALineOfItsOwn) {
    for (const char* flag : {"--help", "-h"}) {
        std::string output;
        EXPECT_EQ(Run({flag}, output).exitCode, 0) << output;
        for (const char* option : {"--help", "--headless", "--seconds N", "--frames N",
                                   "--screenshot FILE.png", "--data-dir DIR", "--size WxH"}) {
            EXPECT_NE(output.find(std::string("\n  ") + option + " "), std::string::npos) << option << "\n"
                                                                                          << output;
        }
        EXPECT_EQ(output.find("unknown"), std::string::npos) << output;
    }
}

TEST_F(GameCommandLineTest, ATimedRunSaysWhereItsDataIsAndQuitsAfterItsFrames) {
    const fs::path data = folder / "data";
    std::string output;
    ASSERT_EQ(Run({"--headless", "--frames", "30", "--data-dir", data.string()}, output).exitCode, 0)
        << output;
    EXPECT_NE(output.find("game: saved game in " + data.string()), std::string::npos) << output;
    EXPECT_NE(output.find("quit after 30 frames"), std::string::npos) << output;
    EXPECT_EQ(output.find("ignored"), std::string::npos) << output;
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("OfflineDate"));  // the quit path saved
}

TEST_F(GameCommandLineTest, ADataFolderThatCannotBeMadeIsOneClearLine) {
    std::ofstream(folder / "plain-file") << "x";
    for (const fs::path& bad : {folder / "plain-file", folder / "plain-file" / "data"}) {
        std::string output;
        EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", bad.string()}, output).exitCode, 1);
        EXPECT_EQ(output.rfind("game: cannot make the data folder " + bad.string(), 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
}

TEST_F(GameCommandLineTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstIsGoneEvenByKill) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    {
        // Another process holds the store (this test, standing in for a running game).
        engine::StoreLock held;
        ASSERT_EQ(held.Acquire(data / "prefs.db"), engine::StoreLock::Result::Locked);
        std::string output;
        EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data.string()}, output).exitCode, 1);
        EXPECT_NE(output.find("another game is running on the data folder " + data.string()),
                  std::string::npos)
            << output;
        EXPECT_EQ(output.find("Launch Awake"), std::string::npos) << "the refused game started anyway";
    }
    // A game that is killed outright leaves no lock behind.
    const fs::path log = folder / "killed.log";
    pid_t first = Start({"--headless", "--data-dir", data.string()}, log);
    ASSERT_TRUE(WaitForOutput(log, "stop with Ctrl+C")) << ReadTextFile(log);
    std::string output;
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data.string()}, output).exitCode, 1)
        << output;
    ::kill(first, SIGKILL);
    EXPECT_EQ(Wait(first).exitCode, -1);
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data.string()}, output).exitCode, 0)
        << output;
}

TEST_F(GameCommandLineTest, AnOpenEndedGameIdlesUntilASignalThenSavesAndExitsCleanly) {
    struct Case {
        int sig;
        bool window;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};
    for (const Case& c : cases) {
        const int sig = c.sig;
        const std::string name = std::to_string(sig) + (c.window ? "-window" : "-headless");
        const fs::path data = folder / ("data-" + name);
        const fs::path log = folder / ("signal-" + name + ".log");
        std::vector<std::string> args = {"--data-dir", data.string()};
        if (!c.window) args.insert(args.begin(), "--headless");
        // A small window: on a software rasteriser every pixel of the base costs processor time, and what is
        // measured here is the pacing between frames, not the drawing.
        if (c.window) args.insert(args.end(), {"--size", "150x267"});
        pid_t pid = Start(args, log, c.window);
        ASSERT_TRUE(WaitForOutput(log, "Launch Awake Begin")) << ReadTextFile(log);
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(pid, sig);
        Finished f = Wait(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string output = ReadTextFile(log);
        if (c.window && output.find("no display found") != std::string::npos) {
            ADD_FAILURE() << "the game did not take the display: " << output;
        }
        EXPECT_EQ(f.exitCode, 0) << name << "\n" << output;
        EXPECT_NE(output.find(sig == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT"), std::string::npos)
            << output;
        // Paced on real time: it sleeps between frames instead of spinning, so it steps no more frames than
        // its frame rate allows in the time it ran (a loop that spins steps thousands).
        const int64_t frames = FramesStepped(output);
        EXPECT_GE(frames, 0) << output;  // a slow start-up (sanitizers, a loaded machine) may step none
        EXPECT_LE(frames, static_cast<int64_t>(65 * wall) + 10) << frames << " frames in " << wall << " s";
        // Without a window nothing but the game itself runs, so its processor time (start-up included) stays
        // well under the time it ran. A window's software rasteriser draws on threads of its own, whose cost
        // depends on the machine, not on the pacing.
        if (!c.window) {
            EXPECT_LT(f.cpuSeconds, 0.8 * wall) << "cpu " << f.cpuSeconds << " s over " << wall << " s";
        }
        ASSERT_TRUE(engine::PlayerPrefs::Open(data));
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("OfflineDate")) << output;
        engine::PlayerPrefs::Close();
    }
}

TEST_F(GameCommandLineTest, AScreenshotWithATimedRunDrawsOffscreenWithoutADisplay) {
    const fs::path data = folder / "data";
    const fs::path shot = folder / "shot.png";
    std::string output;
    Finished f = Run({"--headless", "--screenshot", shot.string(), "--seconds", "0.5", "--size", "150x267",
                      "--data-dir", data.string()},
                     output);
    if (output.find("no desktop backend") != std::string::npos) GTEST_SKIP() << "built without SDL2";
    ASSERT_EQ(f.exitCode, 0) << output;
    const std::string png = ReadTextFile(shot);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's size is the one asked for.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 150u);
    EXPECT_EQ(be32(20), 267u);
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("OfflineDate"));
}

}  // namespace
