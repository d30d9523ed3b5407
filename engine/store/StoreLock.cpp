#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

StoreLock::~StoreLock() {
    Release();
}

namespace {

// Takes an exclusive flock without waiting; 0, or the errno of the failure.
int TryLock(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& file) {
    Release();
    file_ = file;
    error_.clear();
    // The folder first: the store may set a damaged file aside and start a new one under the same name, and
    // a lock on the old file alone would then no longer keep a second game off the new one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error_ = std::strerror(errno);
        return Result::Unavailable;
    }
    if (const int err = TryLock(dirFd); err != 0) {
        ::close(dirFd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error_ = std::strerror(err);
        return Result::Unavailable;
    }
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only store (or folder): flock needs no write access.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        error_ = std::strerror(errno);
        ::close(dirFd);
        return Result::Unavailable;
    }
    if (const int err = TryLock(fd); err != 0) {
        ::close(fd);
        ::close(dirFd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error_ = std::strerror(err);
        return Result::Unavailable;
    }
    fd_ = fd;
    dirFd_ = dirFd;
    return Result::Locked;
}

void StoreLock::Release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    if (dirFd_ >= 0) {
        ::flock(dirFd_, LOCK_UN);
        ::close(dirFd_);
        dirFd_ = -1;
    }
}

}  // namespace engine
