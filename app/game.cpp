// The game. On a machine with a display it opens the desktop window; with --headless (or without a display)
// it runs the same game without drawing. Run `game --help` for the options; the README explains them.
//
// Exit codes: 0 after a normal quit (the game saved), 1 when the data folder, the store, the screenshot or
// the final save failed, 2 for a bad command line.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/DesktopNative.h"
#include "engine/sdk/DesktopAdPanel.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/StoreLock.h"
#include "engine/text/NumberParse.h"
#include "framework/Launch.h"
#include "publisher/services/KVSDKBundleBehaviour.h"

#ifdef GAME_HAS_SDL
#include "engine/sdl/SdlApp.h"
#endif

namespace {

constexpr float FrameStep = 1.0f / 60.0f;
// A screenshot steps the game at this rate (the desktop backend's screenshot step).
constexpr double ScreenshotFramesPerSecond = 30.0;
constexpr double MaxSeconds = 1.0e9;  // some thirty years: keeps the frame count exact
constexpr int64_t MaxFrames = 1'000'000'000;
constexpr int32_t MaxSide = 16384;

// Set by SIGINT and SIGTERM; the frame loops see it and quit through the normal path (which saves).
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int sig) {
    if (stopSignal.exchange(sig) != 0) {
        // A second signal while the game is already stopping: the player insists, so the default action runs.
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    }
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
    return stopSignal.load() != 0;
}

struct OptionInfo {
    const char* name;
    const char* value;  // null: takes no value
    const char* help;
};

constexpr OptionInfo Options[] = {
    {"--help", nullptr, "print this list and exit"},
    {"--headless", nullptr, "run without a window (the default when there is no display)"},
    {"--seconds", "N", "quit after N seconds (headless: N seconds of game time at once, without pacing)"},
    {"--frames", "N", "quit after N frames (with --screenshot: the frames before the picture, default 10)"},
    {"--screenshot", "FILE.png", "draw offscreen (no display needed), save the last frame as a PNG, quit"},
    {"--data-dir", "DIR",
     "keep the saved game in DIR (default: $XDG_DATA_HOME or ~/.local/share/space-base)"},
    {"--size", "WxH", "screen size in pixels (default: 750x1334, scaled down to fit a small screen)"},
};

void PrintHelp() {
    std::string text = "usage: game [options]\n\nThe idle space-base game. Options:\n";
    for (const OptionInfo& o : Options) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + o.help + "\n";
    }
    text +=
        "\nValues may also be given as --name=value. Stop the game with Ctrl+C, SIGTERM or the window's\n"
        "close button: it saves before it exits.\n";
    std::fputs(text.c_str(), stdout);
}

struct Settings {
    bool help = false;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string screenshot;
    std::optional<std::string> dataDir;
    int32_t width = 0;
    int32_t height = 0;
};

// Why the command line was refused; empty when it was accepted.
struct ParseResult {
    Settings settings;
    std::string error;
};

std::optional<int64_t> ParseCount(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    Settings& s = result.settings;
    auto fail = [&](std::string message) {
        if (result.error.empty()) result.error = std::move(message);
    };
    for (int i = 1; i < argc && result.error.empty(); ++i) {
        std::string_view arg = argv[i];
        std::string name(arg);
        std::optional<std::string> inlineValue;
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = std::string(arg.substr(0, eq));
            inlineValue = std::string(arg.substr(eq + 1));
        }
        const OptionInfo* info = nullptr;
        for (const OptionInfo& o : Options) {
            if (name == o.name) info = &o;
        }
        if (name == "-h") info = &Options[0];
        if (info == nullptr) {
            fail("unknown option " + std::string(arg));
            break;
        }
        std::string value;
        if (info->value == nullptr) {
            if (inlineValue) {
                fail(name + " takes no value");
                break;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            fail(name + " is missing its value " + info->value);
            break;
        }
        if (info->value != nullptr && value.empty()) {
            fail(name + " is missing its value " + info->value);
            break;
        }
        if (name == "--help" || name == "-h") {
            s.help = true;
        } else if (name == "--headless") {
            s.headless = true;
        } else if (name == "--seconds") {
            auto parsed = engine::TryParseDouble(value);
            if (!parsed || !std::isfinite(*parsed) || *parsed < 0 || *parsed > MaxSeconds) {
                fail("--seconds wants a number of seconds from 0 to " + std::to_string(int64_t(MaxSeconds)) +
                     ", not \"" + value + "\"");
            } else {
                s.seconds = *parsed;
            }
        } else if (name == "--frames") {
            auto parsed = ParseCount(value);
            if (!parsed || *parsed < 1 || *parsed > MaxFrames) {
                fail("--frames wants a whole number of frames from 1 to " + std::to_string(MaxFrames) +
                     ", not \"" + value + "\"");
            } else {
                s.frames = *parsed;
            }
        } else if (name == "--screenshot") {
            std::filesystem::path file(value);
            std::filesystem::path folder = file.parent_path();
            std::error_code ec;
            if (file.extension() != ".png") {
                fail("--screenshot wants a file name ending in .png, not \"" + value + "\"");
            } else if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
                fail("--screenshot: the folder " + folder.string() + " does not exist");
            } else {
                s.screenshot = value;
            }
        } else if (name == "--data-dir") {
            s.dataDir = value;
        } else if (name == "--size") {
            size_t x = value.find('x');
            auto w = x == std::string::npos ? std::nullopt : ParseCount(value.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseCount(value.substr(x + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > MaxSide || *h > MaxSide) {
                fail("--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(MaxSide) +
                     " each), not \"" + value + "\"");
            } else {
                s.width = static_cast<int32_t>(*w);
                s.height = static_cast<int32_t>(*h);
            }
        }
    }
    if (result.error.empty() && s.seconds && s.frames) {
        fail("--seconds and --frames both say when to quit; give one of them");
    }
    return result;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::string ShortNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void Say(const std::string& line) {
    std::fprintf(stderr, "game: %s\n", line.c_str());
    std::fflush(stderr);
}

// Headless frames: a timed run steps a fixed frame as fast as the machine allows; an open-ended one runs on
// real time, sleeping between frames, until a stop signal or the game's own quit.
int64_t RunHeadless(engine::Runtime& runtime, std::optional<int64_t> lastFrame) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    auto next = Clock::now();
    auto last = next;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameStep));
    while (!StopRequested() && !runtime.application().quitRequested && (!lastFrame || frames < *lastFrame)) {
        if (lastFrame) {
            runtime.Step(FrameStep);
        } else {
            const auto now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            runtime.Step(std::min(frames == 0 ? FrameStep : dt, 0.1f));
            next += period;
            const auto after = Clock::now();
            if (next < after) next = after;  // a slow frame is not made up for by a burst
            std::this_thread::sleep_until(next);
        }
        ++frames;
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        Say(parsed.error);
        std::fputs("Run game --help for the options.\n", stderr);
        return 2;
    }
    const Settings& settings = parsed.settings;
    if (settings.help) {
        PrintHelp();
        return 0;
    }
    InstallStopSignals();

    const bool screenshot = !settings.screenshot.empty();
#ifdef GAME_HAS_SDL
    const bool desktop = !screenshot && !settings.headless && HasDisplay();
    if (!screenshot && !settings.headless && !desktop) Say("no display found; running without a window");
#else
    const bool desktop = false;
    if (screenshot) {
        Say("cannot take a screenshot: this build has no desktop backend (SDL2 was not found when it was "
            "built)");
        return 1;
    }
    if (!settings.headless && HasDisplay())
        Say("this build has no desktop backend; running without a window");
#endif

    // The data folder: made here, so that a folder that cannot be made is one clear message and no game.
    std::filesystem::path dataDir =
        settings.dataDir ? std::filesystem::path(*settings.dataDir)
                         : engine::DataFolder::Default([](const char* n) { return std::getenv(n); });
    {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec || !std::filesystem::is_directory(dataDir)) {
            Say("cannot make the data folder " + dataDir.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way")));
            return 1;
        }
    }
    // One game per data folder: the lock lives on the store file for the whole run.
    engine::StoreLock lock;
    const std::filesystem::path storeFile = dataDir / engine::PrefsStore::kFileName;
    switch (lock.Acquire(storeFile)) {
        case engine::StoreLock::Result::Locked:
            break;
        case engine::StoreLock::Result::HeldElsewhere:
            Say("another game is running on the data folder " + dataDir.string() +
                "; stop it first, or give this one its own folder with --data-dir DIR");
            return 1;
        case engine::StoreLock::Result::Unavailable:
            Say("cannot open the saved game " + storeFile.string() + ": " + lock.error());
            return 1;
    }
    if (!engine::PlayerPrefs::Open(dataDir)) {
        Say("cannot open the saved game in " + dataDir.string());
        return 1;
    }

    if (screenshot) {
        Say("saved game in " + dataDir.string() + "; drawing offscreen for " + settings.screenshot);
    } else if (settings.seconds || settings.frames) {
        Say("saved game in " + dataDir.string() + "; quits by itself after " +
            (settings.seconds ? ShortNumber(*settings.seconds) + " s"
                              : std::to_string(*settings.frames) + " frames") +
            " (Ctrl+C stops it sooner)");
    } else {
        Say("saved game in " + dataDir.string() + "; stop with Ctrl+C" +
            (desktop ? std::string(" or the window's close button") : std::string(" or SIGTERM")) +
            " (the game saves first)");
    }

    int exitCode = 0;
    {
        engine::Runtime runtime(std::make_shared<engine::SystemClock>());
        engine::RegisterDesktopNativeClasses();  // the desktop stand-ins of the publisher's native classes
        engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        // The publisher's service layer starts from its own object at the scene root, beside the game's boot.
        engine::GameObject::Create("KVSDKBundle")
            ->AddComponent<Korvel::Bundles::Internal::KVSDKBundleBehaviour>();

        int64_t frames = 0;
        // The desktop loop asks whether to stop once per frame; that question counts its frames.
        std::shared_ptr<int64_t> windowFrames;
#ifdef GAME_HAS_SDL
        if (desktop || screenshot) {
            engine::SdlAppOptions sdl;
            sdl.width = settings.width;
            sdl.height = settings.height;
            const auto started = std::chrono::steady_clock::now();
            if (screenshot) {
                sdl.screenshotPath = settings.screenshot;
                if (settings.frames) sdl.frames = static_cast<int32_t>(*settings.frames);
                if (settings.seconds)
                    sdl.frames = static_cast<int32_t>(
                        std::max(1.0, std::min(std::round(*settings.seconds * ScreenshotFramesPerSecond),
                                               static_cast<double>(MaxFrames))));
                sdl.stopRequested = StopRequested;
            } else {
                // On the desktop a full-screen advert is drawn over the game and waits for its close button.
                engine::DesktopAdPanel::Install();
                const std::optional<double> seconds = settings.seconds;
                const std::optional<int64_t> frameLimit = settings.frames;
                auto counted = std::make_shared<int64_t>(0);
                windowFrames = counted;
                sdl.stopRequested = [seconds, frameLimit, started, counted] {
                    if (StopRequested()) return true;
                    if (++*counted > frameLimit.value_or(std::numeric_limits<int64_t>::max())) return true;
                    return seconds &&
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                                   .count() >= *seconds;
                };
            }
            engine::SdlApp app(sdl);
            exitCode = app.Run(runtime);
            if (windowFrames)
                frames = std::max<int64_t>(0, *windowFrames - 1);  // the last question stopped it
        } else
#endif
        {
            // Without a window the screen is the reference size, or the one asked for.
            if (settings.width > 0) engine::Application::SetScreenSize(settings.width, settings.height);
            std::optional<int64_t> lastFrame = settings.frames;
            if (settings.seconds)
                lastFrame = static_cast<int64_t>(std::llround(*settings.seconds / FrameStep));
            frames = RunHeadless(runtime, lastFrame);
        }
        // The normal quit path: the boot object saves and stamps the offline time.
        if (!runtime.application().quitDelivered) runtime.SendApplicationQuit();
        if (!screenshot) engine::Log::Info("game: quit after " + std::to_string(frames) + " frames");
        if (int sig = stopSignal.load())
            Say(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
    }
    if (!engine::PlayerPrefs::Save()) {
        Say("could not write the saved game in " + dataDir.string());
        exitCode = 1;
    }
    engine::PlayerPrefs::Close();
    lock.Release();  // after the store closed (see StoreLock.h)
    return exitCode;
}
