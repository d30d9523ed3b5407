#pragma once
// Keeps a second game off a data folder that a running game uses: advisory locks (flock) on the folder and on
// the store file itself, held for as long as this object lives. The folder's lock is what still holds when
// the store sets a damaged file aside and starts a new one under the same name. The kernel drops them when
// the process ends in any way, a kill included, so a crashed game never leaves a stale lock behind. A store
// the process may only read is locked all the same (the file is opened read-only for the lock).
//
// Take the lock before opening the store and release it only after the store is closed: the database keeps
// locks of its own on the same file, and closing another descriptor of it early is what a lock must not do.
#include <filesystem>
#include <string>

namespace engine {

class StoreLock {
public:
    enum class Result {
        Locked,         // this process holds the lock
        HeldElsewhere,  // another process holds it
        Unavailable,    // the file cannot be opened or locked (reason in `error()`)
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Locks `file` and its folder, creating the file (empty) when it does not exist yet and its folder is
    // writable. Never waits.
    Result Acquire(const std::filesystem::path& file);
    void Release();

    bool held() const { return fd_ >= 0; }
    const std::filesystem::path& file() const { return file_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    int dirFd_ = -1;
    std::filesystem::path file_;
    std::string error_;
};

}  // namespace engine
