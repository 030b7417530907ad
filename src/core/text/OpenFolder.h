// SPDX-License-Identifier: GPL-3.0-or-later
// A folder held open by a descriptor, so that the files read from it come from that folder
// even when another program puts a different folder in its place meanwhile.
#pragma once

#include <filesystem>

namespace telvira {

class OpenFolder {
public:
    OpenFolder() = default;
    // Follows links, as opening the folder by its path always has: the user names it.
    explicit OpenFolder(const std::filesystem::path& path);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // A second descriptor for the same folder (what this one had opened, wherever its path
    // points now).
    OpenFolder duplicate() const;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Why opening failed (an errno value), 0 when open.
    int error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }
    // Whether the path still names the folder that was opened.
    bool stillAtItsPath() const;

private:
    void close();

    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path path_;
};

} // namespace telvira
