// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-16 text written out as UTF-8 to a file descriptor, in large pieces.
#pragma once

#include <string>
#include <string_view>

namespace telvira {

class Utf8Output {
public:
    explicit Utf8Output(int fd, size_t bufferBytes = size_t(1) << 16);
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;

    void put(std::u16string_view text);
    // Bytes as they are (UTF-8 already, or terminal codes).
    void putBytes(std::string_view bytes);
    void putByte(char byte);
    // false once a write has failed; what follows is then dropped.
    bool flush();
    bool ok() const { return ok_; }
    // The system's reason for the first failed write (an errno value), 0 while none failed.
    int error() const { return error_; }

private:
    int fd_;
    std::string buffer_;
    size_t used_ = 0;
    bool ok_ = true;
    int error_ = 0;
};

// Writes all of the bytes, going on after a signal; false when a write fails.
bool writeAll(int fd, std::string_view bytes);

} // namespace telvira
