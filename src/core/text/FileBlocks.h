// SPDX-License-Identifier: GPL-3.0-or-later
// A data file read a block of whole lines at a time into memory that is reused, decoded and
// split exactly as the whole file would be, so that a large file costs no memory of its size.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/OpenResult.h"

namespace telvira {

class FileBlocks {
public:
    // Bytes read at a time: with the decoded and the mapped units, a block stays in the
    // processor's cache while it is searched.
    static constexpr size_t kChunkBytes = size_t(64) << 10;

    explicit FileBlocks(size_t chunkBytes = kChunkBytes);
    ~FileBlocks();
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // The file named relative to a folder's descriptor (AT_FDCWD: the working folder), with
    // the whole-file read's tests: missing, not a plain file, over maxBytes. With a unit map
    // (65,536 units) each block also comes mapped unit by unit.
    OpenResult open(int folder, const char* name, size_t maxBytes, const char16_t* map = nullptr);
    bool isOpen() const { return fd_ >= 0; }
    // Reads on to the next block; false at the file's end, or when a read failed (failed()).
    // The views of the block before are then gone.
    bool next();
    // The block: whole lines with their line ends, the last one of the file perhaps without.
    std::u16string_view text() const { return {text_.get(), cut_}; }
    // Its mapped form, unit for unit; empty without a map.
    std::u16string_view mapped() const {
        return map_ ? std::u16string_view(mapped_.get(), cut_) : std::u16string_view();
    }
    // The file's line rule (lineEndsOf of its whole text), known once a block is read.
    LineEnds lineEnds() const { return ends_ == Ends::Lf ? LineEnds::Lf : LineEnds::CrOrCrLf; }
    bool failed() const { return failed_; }
    // The file's size at open: no more units than this are left.
    size_t fileBytes() const { return size_; }
    // As looksLikeUtf16WithoutMark of the file's bytes; known from the open on.
    bool looksLikeUtf16() const { return looksLikeUtf16_; }
    void close();

private:
    enum class Ends { Unknown, CrOrCrLf, Lf };
    bool readChunk();
    void decideEncoding(std::string_view bytes);
    size_t decodable(std::string_view bytes) const;
    void decode(std::string_view bytes);
    void decideEnds(size_t from);
    bool lookAhead(bool utf8, bool cr, bool& valid, bool& hasCr);
    size_t lastLineEnd(size_t from) const;
    size_t usualRoom() const;
    void reserveUnits(size_t units);

    const size_t chunkBytes_;
    int fd_ = -1;
    size_t size_ = 0;   // the file's size at open: no more is read
    size_t offset_ = 0; // bytes read so far
    bool atEof_ = false;
    bool failed_ = false;
    bool first_ = true;
    bool looksLikeUtf16_ = false;
    // Until a byte above ASCII is met, both 8-bit readings give the same text.
    bool encodingKnown_ = false;
    FileEncoding encoding_ = FileEncoding::Windows1254;
    Ends ends_ = Ends::Unknown;
    const char16_t* map_ = nullptr;
    std::unique_ptr<char[]> bytes_; // a chunk, after what the last one left incomplete
    size_t carried_ = 0;            // those incomplete bytes at its start
    std::unique_ptr<char16_t[]> text_, mapped_;
    size_t capacity_ = 0;
    size_t cut_ = 0;      // the block's end
    size_t end_ = 0;      // the units decoded, a line not yet whole after the block
    size_t scanFrom_ = 0; // units before it hold no line end
};

} // namespace telvira
