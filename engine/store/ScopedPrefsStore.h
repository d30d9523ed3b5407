#pragma once
// For tests and benchmarks: opens PlayerPrefs on a fresh temporary folder and, when it goes, closes the store
// and removes the folder. Reopen() closes and opens the same folder, which is what the next run of the game
// would find: saved values and nothing else.
#include <filesystem>

namespace engine {

class ScopedPrefsStore {
public:
    ScopedPrefsStore();
    ~ScopedPrefsStore();
    ScopedPrefsStore(const ScopedPrefsStore&) = delete;
    ScopedPrefsStore& operator=(const ScopedPrefsStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const;
    bool Reopen();

private:
    std::filesystem::path folder_;
};

}  // namespace engine
