#pragma once
// For the tests that start the game executable as a player's machine does: where it is and what it wrote.
// Header only.
#include <cstdio>
#include <filesystem>
#include <string>

// The game executable, built beside the test program.
inline std::filesystem::path GameExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "game";
}

// The whole content of a file (a log, a picture); empty when it cannot be read.
inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}
