// SPDX-License-Identifier: GPL-3.0-or-later
// Shared reader: the file is taken whole at open and handed out line by line.
#include "core/text/SharedReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/text/FileEncoding.h"

namespace telvira {

namespace {

// Why a file that could not be opened is not read, by the same tests as before the file is
// opened: missing, not a plain file, too large, or there but unreadable.
OpenResult whyNotOpened(int folder, const char* name, int openError) {
    struct stat st {};
    if (::fstatat(folder, name, &st, 0) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            return openError == ENOENT || openError == ENOTDIR ? OpenResult::Missing
                                                               : OpenResult::Unreadable;
        return OpenResult::Unreadable; // there, perhaps, behind a folder that cannot be read
    }
    if (!S_ISREG(st.st_mode))
        return OpenResult::Unreadable;
    if (static_cast<std::uintmax_t>(st.st_size) > SharedReader::kMaxFileBytes)
        return OpenResult::TooLarge;
    return OpenResult::Unreadable;
}

// The file's bytes, not cleared before they are read over.
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};

} // namespace

OpenResult openDataFile(int folder, const char* name, size_t maxBytes, int& fd, size_t& size) {
    // Non-blocking, so that a FIFO in place of a data file cannot hold the open.
    fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return whyNotOpened(folder, name, errno);
    struct stat st {};
    OpenResult r = OpenResult::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        r = OpenResult::Unreadable;
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        r = OpenResult::TooLarge;
    if (r != OpenResult::Ok) {
        ::close(fd);
        fd = -1;
        return r;
    }
    size = static_cast<size_t>(st.st_size);
    return OpenResult::Ok;
}

namespace {

// The whole file in one read where the system allows: one open, one fstat, the reads and a
// close, where the search would otherwise spend more time in the file system than in matching.
// The name is relative to the folder's descriptor (AT_FDCWD: to the working folder).
OpenResult readFileBytes(int folder, const char* name, FileBytes& bytes) {
    int fd = -1;
    size_t room = 0;
    if (OpenResult r = openDataFile(folder, name, SharedReader::kMaxFileBytes, fd, room);
        r != OpenResult::Ok)
        return r;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    bytes.data = std::make_unique_for_overwrite<char[]>(room);
    size_t got = 0;
    while (got < room) {
        const ssize_t n = ::read(fd, bytes.data.get() + got, room - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return OpenResult::Unreadable;
        if (n == 0)
            break; // the file became shorter since fstat
        got += static_cast<size_t>(n);
    }
    bytes.size = got;
    return OpenResult::Ok;
}

} // namespace

ReadFault unreadableReason(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return ReadFault::NoPermission;
    if (!ec && std::filesystem::is_directory(status))
        return ReadFault::Folder;
    if (!ec && !std::filesystem::is_regular_file(status))
        return ReadFault::NotPlainFile;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? ReadFault::NoPermission : ReadFault::ReadError;
    ::close(fd);
    return ReadFault::ReadError;
}

ReadFault unreadableReason(const OpenFolder& folder, const std::filesystem::path& name) {
    if (!folder.isOpen())
        return folder.error() == EACCES || folder.error() == EPERM ? ReadFault::NoPermission
                                                                   : ReadFault::ReadError;
    struct stat st {};
    if (::fstatat(folder.fd(), name.c_str(), &st, 0) != 0)
        return errno == EACCES || errno == EPERM ? ReadFault::NoPermission : ReadFault::ReadError;
    if (S_ISDIR(st.st_mode))
        return ReadFault::Folder;
    if (!S_ISREG(st.st_mode))
        return ReadFault::NotPlainFile;
    const int fd = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? ReadFault::NoPermission : ReadFault::ReadError;
    ::close(fd);
    return ReadFault::ReadError;
}

OpenResult readTextFile(const std::filesystem::path& path, std::u16string& text) {
    FileBytes bytes;
    if (OpenResult r = readFileBytes(AT_FDCWD, path.c_str(), bytes); r != OpenResult::Ok)
        return r;
    text = decodeDataFile(bytes.view());
    return OpenResult::Ok;
}

OpenResult readTextFile(const OpenFolder& folder, const std::filesystem::path& name,
                        std::u16string& text) {
    if (!folder.isOpen())
        return folder.error() == ENOENT || folder.error() == ENOTDIR ? OpenResult::Missing
                                                                     : OpenResult::Unreadable;
    FileBytes bytes;
    if (OpenResult r = readFileBytes(folder.fd(), name.c_str(), bytes); r != OpenResult::Ok)
        return r;
    text = decodeDataFile(bytes.view());
    return OpenResult::Ok;
}

OpenResult SharedReader::open(const std::filesystem::path& path, const char16_t* map) {
    return openAt(AT_FDCWD, path, map);
}

OpenResult SharedReader::open(const OpenFolder& folder, const std::filesystem::path& name,
                              const char16_t* map) {
    if (!folder.isOpen()) {
        closeAll();
        ++openCount_;
        return folder.error() == ENOENT || folder.error() == ENOTDIR ? OpenResult::Missing
                                                                     : OpenResult::Unreadable;
    }
    return openAt(folder.fd(), name, map);
}

OpenResult SharedReader::openInBlocks(const OpenFolder& folder, const std::filesystem::path& name,
                                      const char16_t* map) {
    closeAll();
    ++openCount_;
    if (!folder.isOpen())
        return folder.error() == ENOENT || folder.error() == ENOTDIR ? OpenResult::Missing
                                                                     : OpenResult::Unreadable;
    return blocks_.open(folder.fd(), name.c_str(), kMaxFileBytes, map);
}

OpenResult SharedReader::openAt(int folder, const std::filesystem::path& name,
                                const char16_t* map) {
    closeAll();
    ++openCount_;
    FileBytes bytes;
    if (OpenResult r = readFileBytes(folder, name.c_str(), bytes); r != OpenResult::Ok)
        return r;
    looksLikeUtf16_ = looksLikeUtf16WithoutMark(bytes.view());
    TextBuffer text;
    if (map)
        decodeDataFileMapped(bytes.view(), map, text, mapped_);
    else
        text = decodeDataFileBuffer(bytes.view());
    bytes = {}; // the bytes go before the lines are handed out
    cursor_ = LineCursor(std::move(text));
    open_ = true;
    return OpenResult::Ok;
}

std::u16string SharedReader::readLine() {
    return std::u16string(readLineView());
}

std::u16string_view SharedReader::readLineView() {
    if (!open_)
        return {};
    const size_t from = cursor_.position();
    const std::u16string_view line = cursor_.nextView();
    if (!mapped_.empty()) {
        mappedLine_ = mapped_.view().substr(from, line.size());
        mappedLineStart_ = from;
    }
    return line;
}

void SharedReader::closeAll() {
    open_ = false;
    looksLikeUtf16_ = false;
    blocks_.close();
    // Moved out, so that the texts' memory goes: assigning empty values would keep it.
    { LineCursor gone = std::move(cursor_); }
    cursor_ = LineCursor();
    mapped_ = TextBuffer();
    mappedLine_ = {};
}

} // namespace telvira
