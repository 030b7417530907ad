// SPDX-License-Identifier: GPL-3.0-or-later
// Folder descriptors.
#include "core/text/OpenFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace telvira {

OpenFolder::OpenFolder(const std::filesystem::path& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // errno is read at once, before another call can overwrite it.
    error_ = fd_ < 0 ? errno : 0;
}

OpenFolder::~OpenFolder() {
    close();
}

// The source is left with -1, so its destructor does not close the descriptor now held here.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    // Without this check, moving onto itself would close the descriptor and leave -1.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
    }
    return *this;
}

OpenFolder OpenFolder::duplicate() const {
    OpenFolder copy;
    copy.path_ = path_;
    // Both descriptors share one open file description, and with it the read position in the
    // folder.
    copy.fd_ = fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
    copy.error_ = fd_ < 0 ? error_ : copy.fd_ < 0 ? errno : 0;
    return copy;
}

void OpenFolder::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool OpenFolder::stillAtItsPath() const {
    struct stat held {
    }, named{};
    if (fd_ < 0 || ::fstat(fd_, &held) != 0 || ::stat(path_.c_str(), &named) != 0)
        return false;
    // An inode number is unique only within its device, so both must agree.
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace telvira
