/*
 * Works out the path of the save folder from the command line, then the environment, taking the
 * first usable source; it neither creates the folder nor checks that it exists.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataFolder::Resolve(int argc, const char* const* argv) {
    return Resolve(argc, argv, [](const char* name) { return std::getenv(name); });
}

std::filesystem::path DataFolder::Resolve(int argc, const char* const* argv, const Environment& environment) {
    const std::string_view option = kOption;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        if (arg == option) {
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '\0') return argv[i + 1];
            Log::Warning("--data-dir needs a folder; using the default data folder");
            break;
        }
        // Needs at least one character after the sign; a bare "--data-dir=" is passed over and the
        // search goes on.
        if (arg.size() > option.size() + 1 && arg.substr(0, option.size()) == option &&
            arg[option.size()] == '=') {
            return std::string(arg.substr(option.size() + 1));
        }
    }
    return Default(environment);
}

std::filesystem::path DataFolder::Default(const Environment& environment) {
    auto get = [&](const char* name) -> std::string {
        // An empty std::function would throw when called, so it counts as an environment with
        // nothing set. Unset and empty variables both come out as an empty string.
        const char* value = environment ? environment(name) : nullptr;
        return value ? std::string(value) : std::string();
    };
    if (std::string dir = get(kEnvironmentVariable); !dir.empty()) return dir;
    if (std::string xdg = get("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    if (std::string home = get("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    return std::filesystem::path("space-base-data");
}

}  // namespace engine
