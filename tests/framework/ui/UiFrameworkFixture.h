/*
 * Gives each test a private, writable copy of the shipped templates in a temp directory and points
 * the engine's resource root at it, so a test can add, replace or delete templates while the
 * source tree stays as it is. The destructor points the root back and then deletes the copy.
 */
#pragma once
// The kernel fixture plus a resource root of its own: the shipped UI templates and the test windows'
// templates, so window tests build real windows from JSON.
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "framework/FrameworkUiRegistration.h"
#include "tests/support/KernelFixture.h"

class UiFrameworkFixture : public KernelFixture {
protected:
    UiFrameworkFixture() {
        namespace fs = std::filesystem;
        // The process id keeps parallel runs apart, and the counter keeps apart the fixtures
        // within one run.
        root = fs::temp_directory_path() /
               ("ui_fw_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(root / "resources");
        fs::copy(fs::path(GAME_SOURCE_ROOT) / "resources" / "ui", root / "resources" / "ui",
                 fs::copy_options::recursive);
        fs::copy(fs::path(GAME_SOURCE_ROOT) / "resources" / "Prefab", root / "resources" / "Prefab",
                 fs::copy_options::recursive);
        engine::Resources::SetRoot(root.string());
        RegisterFrameworkUiComponents();
    }
    ~UiFrameworkFixture() override {
        engine::Resources::SetRoot(GAME_SOURCE_ROOT);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void WriteTemplate(const std::string& path, const std::string& json) {
        auto file = root / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        FILE* f = std::fopen(file.string().c_str(), "wb");
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }
    void StepSeconds(float seconds, float dt = 0.02f) {
        // The slack absorbs float drift in the sum: 0.2 s at 0.02 s is meant as ten steps, not
        // eleven.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            runtime->Step(dt);
    }

    std::filesystem::path root;
    inline static int counter = 0;
};
