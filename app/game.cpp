// The game. On a machine with a display (and a build with the desktop backend) it opens the desktop window;
// with --headless, without a display or without the backend it runs the same game without drawing.
//
//   game [--headless] [--seconds N] [--data-dir DIR] [--screenshot FILE.png [--frames N]] [--size WxH]
//
// --seconds N runs N seconds of game time at a fixed frame step, as fast as the machine allows, and then
// quits through the game's normal quit path (so the save and the flush run). --data-dir chooses where the
// preference store lives. --screenshot saves the last frame (desktop backend only).
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/DesktopNative.h"
#include "engine/sdk/DesktopAdPanel.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberParse.h"
#include "framework/Launch.h"
#include "publisher/services/KVSDKBundleBehaviour.h"

#ifdef GAME_HAS_SDL
#include "engine/sdl/SdlApp.h"
#endif

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted = true;
}

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string screenshot;
    bool valid = true;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            if (arg == name && i + 1 < argc) return std::string(argv[++i]);
            std::string prefix = std::string(name) + "=";
            if (arg.rfind(prefix, 0) == 0) return std::string(arg.substr(prefix.size()));
            return std::nullopt;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (auto seconds = value("--seconds")) {
            auto parsed = engine::TryParseDouble(*seconds);
            if (!parsed || *parsed < 0) {
                engine::Log::Error("game: --seconds wants a number of seconds, not \"" + *seconds + "\"");
                options.valid = false;
            } else {
                options.seconds = *parsed;
            }
        } else if (auto file = value("--screenshot")) {
            options.screenshot = *file;
        } else if (auto dir = value(engine::DataFolder::kOption)) {
            // read by DataFolder::Resolve
        } else if (value("--frames") || value("--size")) {
            // read by the desktop backend (the screenshot's frame count, the window size)
        } else {
            engine::Log::Error("game: unknown option " + std::string(arg));
            options.valid = false;
        }
    }
    return options;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (!options.valid) {
        engine::Log::Error(
            "usage: game [--headless] [--seconds N] [--data-dir DIR] [--screenshot FILE.png [--frames N]] "
            "[--size WxH]");
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::filesystem::path dataDir = engine::DataFolder::Resolve(argc, argv);
    if (!engine::PlayerPrefs::Open(dataDir)) {
        engine::Log::Error("game: cannot open the preference store in " + dataDir.string());
        return 1;
    }

    // The desktop window runs on real time; a timed run (--seconds) always steps headless at a fixed step.
    // A screenshot renders through SDL's offscreen driver, so it needs no display.
    bool desktop = !options.headless && !options.seconds && (HasDisplay() || !options.screenshot.empty());
#ifndef GAME_HAS_SDL
    if (desktop) engine::Log::Warning("game: built without the desktop backend; running headless");
    desktop = false;
#endif
    if (!options.screenshot.empty() && !desktop) {
        engine::Log::Warning("game: cannot save a screenshot without the desktop backend: " +
                             options.screenshot);
    }

    int exitCode = 0;
    {
        engine::Runtime runtime(std::make_shared<engine::SystemClock>());
        engine::RegisterDesktopNativeClasses();  // the desktop stand-ins of the publisher's native classes
        engine::GameObject::Create("Launch")->AddComponent<Engine::Launch>();
        // The publisher's service layer starts from its own object at the scene root, beside the game's boot.
        engine::GameObject::Create("KVSDKBundle")
            ->AddComponent<Korvel::Bundles::Internal::KVSDKBundleBehaviour>();

#ifdef GAME_HAS_SDL
        if (desktop) {
            // On the desktop a full-screen advert is drawn over the game and waits for its close button.
            engine::DesktopAdPanel::Install();
            engine::SdlApp app(engine::SdlAppOptions::Parse(argc, argv));
            exitCode = app.Run(runtime);
            if (!runtime.application().quitDelivered) runtime.SendApplicationQuit();
        }
#endif
        int64_t frames = 0;
        const int64_t lastFrame =
            options.seconds ? static_cast<int64_t>(*options.seconds / FrameStep + 0.5) : -1;
        while (!desktop && !interrupted && !runtime.application().quitRequested &&
               (lastFrame < 0 || frames < lastFrame)) {
            runtime.Step(FrameStep);
            ++frames;
        }
        // The normal quit path: the boot object saves and stamps the offline time.
        if (!runtime.application().quitDelivered) runtime.SendApplicationQuit();
        if (!desktop) engine::Log::Info("game: quit after " + std::to_string(frames) + " frames");
    }
    if (!engine::PlayerPrefs::Save()) exitCode = 1;
    engine::PlayerPrefs::Close();
    return exitCode;
}
