#pragma once
// Where the game keeps its saved data. In order of precedence:
//   1. the command-line option "--data-dir DIR" (or "--data-dir=DIR"),
//   2. the environment variable GAME_DATA_DIR,
//   3. $XDG_DATA_HOME/space-base, when XDG_DATA_HOME is an absolute path,
//   4. $HOME/.local/share/space-base,
//   5. "space-base-data" in the working folder, when there is no home at all.
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kOption = "--data-dir";
    static constexpr const char* kEnvironmentVariable = "GAME_DATA_DIR";
    static constexpr const char* kAppFolder = "space-base";

    // Reads an environment variable; null when unset. Tests pass their own.
    using Environment = std::function<const char*(const char* name)>;

    static std::filesystem::path Resolve(int argc, const char* const* argv);
    static std::filesystem::path Resolve(int argc, const char* const* argv, const Environment& environment);
    // Without a command line: steps 2 to 5.
    static std::filesystem::path Default(const Environment& environment);
};

}  // namespace engine
