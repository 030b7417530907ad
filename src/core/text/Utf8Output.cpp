// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 output.
#include "core/text/Utf8Output.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "core/text/Utf.h"

namespace telvira {

namespace {
// Units encoded at a time: a text of megabytes goes out through the same buffer.
constexpr size_t kPiece = size_t(1) << 14;
} // namespace

// errno is cleared first because flush() reads it after a failure, and a value left by an earlier
// call would pass for the reason. Empty input makes no system call and counts as success.
bool writeAll(int fd, std::string_view bytes) {
    errno = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so EIO is given as the reason and the loop
            // ends instead of spinning.
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The lower bound is 3 * 16384 + 16 = 49168 bytes, so a whole piece fits once the buffer is empty,
// however small a size is asked for.
Utf8Output::Utf8Output(int fd, size_t bufferBytes)
    : fd_(fd), buffer_(std::max(bufferBytes, utf8Room(kPiece)), '\0') {}

bool Utf8Output::flush() {
    if (ok_ && !writeAll(fd_, std::string_view(buffer_).substr(0, used_))) {
        ok_ = false;
        error_ = errno ? errno : EIO;
    }
    // Emptied after a failure too: the put methods store right after flush() without checking its
    // result, and rely on the room.
    used_ = 0;
    return ok_;
}

void Utf8Output::putBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        if (used_ == buffer_.size())
            flush();
        const size_t n = std::min(bytes.size(), buffer_.size() - used_);
        bytes.copy(buffer_.data() + used_, n);
        used_ += n;
        bytes.remove_prefix(n);
    }
}

void Utf8Output::putByte(char byte) {
    if (used_ == buffer_.size())
        flush();
    buffer_[used_++] = byte;
}

void Utf8Output::put(std::u16string_view text) {
    while (!text.empty()) {
        size_t n = std::min(text.size(), kPiece);
        if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
            --n; // a pair goes out whole
        // Tests the worst case, not the real length: with 20000 bytes held, a full piece asks for
        // 69168 and flushes a buffer of 65536.
        if (used_ + utf8Room(n) > buffer_.size())
            flush();
        used_ = static_cast<size_t>(writeUtf8(text.substr(0, n), buffer_.data() + used_) -
                                    buffer_.data());
        text.remove_prefix(n);
    }
}

} // namespace telvira
