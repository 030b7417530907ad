// SPDX-License-Identifier: GPL-3.0-or-later
// Block-by-block reading of a data file. The two decisions taken from the whole file (its
// encoding, its line rule) are taken here from as little as settles them, and where a block
// cannot settle them the rest of the file is read ahead for that question alone.
#include "core/text/FileBlocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "core/text/CodePage.h"
#include "core/text/SharedReader.h"
#include "core/text/Utf.h"

namespace telvira {
namespace {

constexpr size_t kNone = size_t(-1);
// looksLikeUtf16WithoutMark looks at this much of the file's start.
constexpr size_t kHintBytes = 4096;
// Bytes of a sequence a chunk's end may leave incomplete: three of UTF-8, or in UTF-16 a
// high surrogate and an odd byte.
constexpr size_t kCarryRoom = 4;

bool isContinuation(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

// Where the UTF-8 bytes stop being decodable on their own: before a sequence the end cuts
// short. Cut before a byte that is no continuation byte, the pieces decode and validate as
// the whole does, since no sequence, whole or broken, runs on over such a byte.
size_t utf8Cut(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t back = 1; back <= std::min<size_t>(n, 4); ++back) {
        const unsigned char lead = b[n - back];
        if (isContinuation(lead))
            continue;
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return back < length ? n - back : n;
    }
    return n;
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

char16_t unitAt(const unsigned char* b, size_t i, bool bigEndian) {
    return bigEndian ? static_cast<char16_t>(b[2 * i] << 8 | b[2 * i + 1])
                     : static_cast<char16_t>(b[2 * i + 1] << 8 | b[2 * i]);
}

// UTF-16 units as the whole-file decoding gives them; a last odd byte only at the file's end.
size_t fromUtf16Piece(std::string_view bytes, bool bigEndian, bool last, char16_t* out) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    size_t n = 0;
    for (size_t i = 0; i < units; ++i) {
        const char16_t u = unitAt(b, i, bigEndian);
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unitAt(b, i + 1, bigEndian))) {
            out[n++] = u;
            out[n++] = unitAt(b, ++i, bigEndian);
        } else {
            out[n++] = isHighSurrogate(u) || isLowSurrogate(u) ? u'\uFFFD' : u;
        }
    }
    if (last && bytes.size() % 2)
        out[n++] = u'\uFFFD';
    return n;
}

bool isUtf16(FileEncoding e) {
    return e == FileEncoding::Utf16LittleEndian || e == FileEncoding::Utf16BigEndian;
}

// pread that goes on after a signal; -1 on a failure.
ssize_t readAt(int fd, char* into, size_t n, size_t at) {
    for (;;) {
        const ssize_t got = ::pread(fd, into, n, static_cast<off_t>(at));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

FileBlocks::FileBlocks(size_t chunkBytes) : chunkBytes_(std::max<size_t>(chunkBytes, 4)) {}

FileBlocks::~FileBlocks() {
    close();
}

void FileBlocks::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    map_ = nullptr;
    looksLikeUtf16_ = false;
    cut_ = end_ = carried_ = 0;
    // The room of a very long line is not kept for the next file.
    if (capacity_ > usualRoom()) {
        text_.reset();
        mapped_.reset();
        capacity_ = 0;
    }
}

OpenResult FileBlocks::open(int folder, const char* name, size_t maxBytes, const char16_t* map) {
    close();
    failed_ = atEof_ = looksLikeUtf16_ = encodingKnown_ = false;
    first_ = true;
    offset_ = 0;
    encoding_ = FileEncoding::Windows1254;
    ends_ = Ends::Unknown;
    size_t size = 0;
    const OpenResult r = openDataFile(folder, name, maxBytes, fd_, size);
    if (r != OpenResult::Ok)
        return r;
    size_ = size;
    map_ = map;
    if (!bytes_)
        bytes_ =
            std::make_unique_for_overwrite<char[]>(std::max(chunkBytes_, kHintBytes) + kCarryRoom);
    reserveUnits(usualRoom());
    scanFrom_ = 0;
    // The first chunk at once: the UTF-16 hint is known from the open on.
    if (!readChunk()) {
        close();
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

size_t FileBlocks::usualRoom() const {
    // A chunk after the line the last block left unfinished.
    return 2 * std::max(chunkBytes_, kHintBytes) + kCarryRoom;
}

void FileBlocks::reserveUnits(size_t units) {
    if (units <= capacity_ && text_)
        return;
    // A line longer than the room: room for all the file can still give (units count the
    // chunk being decoded), in one step, so that no second copy of a long line is made.
    const size_t room = units <= usualRoom() ? usualRoom() : units + (size_ - offset_) + kCarryRoom;
    auto text = std::make_unique_for_overwrite<char16_t[]>(room);
    auto mapped = std::make_unique_for_overwrite<char16_t[]>(room);
    if (end_ > 0) {
        std::memcpy(text.get(), text_.get(), end_ * sizeof(char16_t));
        if (map_)
            std::memcpy(mapped.get(), mapped_.get(), end_ * sizeof(char16_t));
    }
    text_ = std::move(text);
    mapped_ = std::move(mapped);
    capacity_ = room;
}

bool FileBlocks::next() {
    if (fd_ < 0 || failed_)
        return false;
    if (cut_ > 0) {
        // The line begun after the block moves to the front. It holds no line end, but a CR
        // last may end a line once the unit after it is known.
        const size_t rest = end_ - cut_;
        if (rest > 0) {
            std::memmove(text_.get(), text_.get() + cut_, rest * sizeof(char16_t));
            if (map_)
                std::memmove(mapped_.get(), mapped_.get() + cut_, rest * sizeof(char16_t));
        }
        end_ = rest;
        cut_ = 0;
        scanFrom_ = rest > 0 ? rest - 1 : 0;
    }
    for (;;) {
        if (atEof_) {
            if (ends_ == Ends::Unknown)
                ends_ = Ends::CrOrCrLf;
            cut_ = end_;
            return end_ > 0;
        }
        if (const size_t at = lastLineEnd(scanFrom_); at != kNone) {
            cut_ = at;
            return true;
        }
        scanFrom_ = end_ > 0 ? end_ - 1 : 0;
        if (!readChunk()) {
            failed_ = true;
            cut_ = end_ = 0;
            return false;
        }
    }
}

bool FileBlocks::readChunk() {
    // The first read takes at least what the UTF-16 hint looks at.
    const size_t want =
        std::min(first_ ? std::max(chunkBytes_, kHintBytes) : chunkBytes_, size_ - offset_);
    char* into = bytes_.get() + carried_;
    size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd_, into + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // the file became shorter since it was opened
        got += static_cast<size_t>(n);
    }
    offset_ += got;
    atEof_ = got < want || offset_ >= size_;
    const std::string_view all(bytes_.get(), carried_ + got);
    size_t skip = 0;
    if (first_) {
        first_ = false;
        looksLikeUtf16_ = looksLikeUtf16WithoutMark(all);
        if (all.starts_with(kUtf8ByteOrderMark)) {
            encoding_ = FileEncoding::Utf8;
            skip = kUtf8ByteOrderMark.size();
        } else if (all.starts_with(kUtf16LittleEndianMark)) {
            encoding_ = FileEncoding::Utf16LittleEndian;
            skip = 2;
        } else if (all.starts_with(kUtf16BigEndianMark)) {
            encoding_ = FileEncoding::Utf16BigEndian;
            skip = 2;
        }
        encodingKnown_ = skip > 0;
    }
    if (!encodingKnown_ && std::any_of(all.begin(), all.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        }))
        decideEncoding(all);
    if (failed_)
        return false;
    const std::string_view piece = all.substr(skip);
    const size_t n = decodable(piece);
    reserveUnits(end_ + n + 1);
    const size_t from = end_;
    decode(piece.substr(0, n));
    carried_ = piece.size() - n;
    std::memmove(bytes_.get(), piece.data() + n, carried_);
    decideEnds(from);
    return !failed_;
}

void FileBlocks::decideEncoding(std::string_view bytes) {
    // Every byte before these was ASCII: the file is UTF-8 when it is well-formed throughout.
    encodingKnown_ = true;
    const size_t cut = atEof_ ? bytes.size() : utf8Cut(bytes);
    bool valid = isValidUtf8(bytes.substr(0, cut));
    std::string tail(bytes.substr(cut));
    if (valid && !atEof_) {
        auto ahead = std::make_unique_for_overwrite<char[]>(chunkBytes_ + kCarryRoom);
        for (size_t at = offset_; valid && at < size_;) {
            std::memcpy(ahead.get(), tail.data(), tail.size());
            const ssize_t got = readAt(fd_, ahead.get() + tail.size(), chunkBytes_, at);
            if (got < 0) {
                failed_ = true;
                return;
            }
            if (got == 0)
                break;
            at += static_cast<size_t>(got);
            const std::string_view data(ahead.get(), tail.size() + static_cast<size_t>(got));
            const size_t c = at < size_ ? utf8Cut(data) : data.size();
            valid = isValidUtf8(data.substr(0, c));
            tail.assign(data.substr(c));
        }
    }
    if (valid && !tail.empty())
        valid = isValidUtf8(tail); // a sequence the file's end cuts short
    encoding_ = valid ? FileEncoding::Utf8 : FileEncoding::Windows1254;
}

size_t FileBlocks::decodable(std::string_view bytes) const {
    if (atEof_ || !encodingKnown_ || encoding_ == FileEncoding::Windows1254)
        return bytes.size();
    if (encoding_ == FileEncoding::Utf8)
        return utf8Cut(bytes);
    size_t n = bytes.size() & ~size_t(1);
    if (n >= 2 && isHighSurrogate(unitAt(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         n / 2 - 1, encoding_ == FileEncoding::Utf16BigEndian)))
        n -= 2; // its partner may open the next chunk
    return n;
}

void FileBlocks::decode(std::string_view bytes) {
    char16_t* text = text_.get() + end_;
    char16_t* mapped = mapped_.get() + end_;
    size_t n = 0;
    if (!encodingKnown_ || encoding_ == FileEncoding::Windows1254) {
        if (map_) {
            decodeWindows1254Mapped(bytes, map_, text, mapped);
            end_ += bytes.size();
            return;
        }
        decodeWindows1254(bytes, text);
        n = bytes.size();
    } else if (encoding_ == FileEncoding::Utf8) {
        n = fromUtf8(bytes, text);
    } else {
        n = fromUtf16Piece(bytes, encoding_ == FileEncoding::Utf16BigEndian, atEof_, text);
    }
    if (map_)
        for (size_t i = 0; i < n; ++i)
            mapped[i] = map_[text[i]];
    end_ += n;
}

void FileBlocks::decideEnds(size_t from) {
    if (ends_ != Ends::Unknown)
        return;
    const std::u16string_view added(text_.get() + from, end_ - from);
    if (added.find(u'\r') != std::u16string_view::npos) {
        ends_ = Ends::CrOrCrLf;
        return;
    }
    if (added.find(u'\n') == std::u16string_view::npos)
        return;
    // An LF and no CR so far: LF ends the lines unless a CR comes later in the file. The
    // bytes not yet decoded are looked at from the file; a CR is the byte 0x0D in either
    // 8-bit reading, the unit 0x000D in UTF-16.
    const bool wide = isUtf16(encoding_);
    const bool big = encoding_ == FileEncoding::Utf16BigEndian;
    auto ahead = std::make_unique_for_overwrite<char[]>(chunkBytes_ + kCarryRoom);
    for (size_t at = offset_ - carried_; at < size_;) {
        ssize_t got = readAt(fd_, ahead.get(), chunkBytes_ & ~size_t(1), at);
        if (got < 0) {
            failed_ = true;
            return;
        }
        if (got == 0)
            break;
        const auto* b = reinterpret_cast<const unsigned char*>(ahead.get());
        if (!wide && std::memchr(b, '\r', static_cast<size_t>(got))) {
            ends_ = Ends::CrOrCrLf;
            return;
        }
        if (wide) {
            got &= ~ssize_t(1);
            for (size_t i = 0; i < static_cast<size_t>(got) / 2; ++i)
                if (unitAt(b, i, big) == u'\r') {
                    ends_ = Ends::CrOrCrLf;
                    return;
                }
            if (got == 0)
                break;
        }
        at += static_cast<size_t>(got);
    }
    ends_ = Ends::Lf;
}

size_t FileBlocks::lastLineEnd(size_t from) const {
    const char16_t* t = text_.get();
    if (ends_ == Ends::Lf) {
        for (size_t i = end_; i-- > from;)
            if (t[i] == u'\n')
                return i + 1;
    } else if (ends_ == Ends::CrOrCrLf && end_ >= 2) {
        // The unit after a CR must be known: an LF there belongs to the line end.
        for (size_t i = end_ - 1; i-- > from;)
            if (t[i] == u'\r')
                return t[i + 1] == u'\n' ? i + 2 : i + 1;
    }
    return kNone;
}

} // namespace telvira
