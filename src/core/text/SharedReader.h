// SPDX-License-Identifier: GPL-3.0-or-later
// The one sequential line reader over the data files: at most one file open at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/text/FileBlocks.h"
#include "core/text/LineSplitter.h"
#include "core/text/OpenFolder.h"
#include "core/text/OpenResult.h"

namespace telvira {

// Why a file that is there gave OpenResult::Unreadable, looked at again after the failure.
enum class ReadFault { NoPermission, Folder, NotPlainFile, ReadError };
ReadFault unreadableReason(const std::filesystem::path& path);
// The same for a file named relative to an open folder.
ReadFault unreadableReason(const OpenFolder& folder, const std::filesystem::path& name);

// Reads a whole data file as text, decoded as decodeDataFile decides; used by the reader and
// the pane's loadFile.
OpenResult readTextFile(const std::filesystem::path& path, std::u16string& text);
OpenResult readTextFile(const OpenFolder& folder, const std::filesystem::path& name,
                        std::u16string& text);

// Opens a data file for reading with the whole read's tests (missing, not a plain file, larger
// than maxBytes); on success fd is open and size is the file's size.
OpenResult openDataFile(int folder, const char* name, size_t maxBytes, int& fd, size_t& size);

class SharedReader {
public:
    // Files larger than this are refused rather than read into memory: sixteen times the
    // whole work, and small enough that the window's memory stays bounded by it.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

    // With a unit map (a table of 65,536 units, such as the search's upper-casing) the file's
    // text is also kept mapped unit by unit, so each line's mapped form is at hand without a
    // pass of its own. Both texts of a file at the size cap stay within the search's memory
    // bound.
    OpenResult open(const std::filesystem::path& path, const char16_t* map = nullptr);
    // The file named relative to an open folder, so that it comes from that folder whatever
    // its path names meanwhile.
    OpenResult open(const OpenFolder& folder, const std::filesystem::path& name,
                    const char16_t* map = nullptr);
    // The file read a block of whole lines at a time into memory that is reused, for a reader
    // that nothing else can open a file beside while it reads: the blocks come from nextBlock,
    // and readLineView, takeText and takeMappedText give nothing.
    OpenResult openInBlocks(const OpenFolder& folder, const std::filesystem::path& name,
                            const char16_t* map = nullptr);
    // The next block of the file opened in blocks; false at its end, or when a read failed
    // (blockFailed). The views of the block before are then gone.
    bool nextBlock() { return blocks_.next(); }
    std::u16string_view block() const { return blocks_.text(); }
    std::u16string_view mappedBlock() const { return blocks_.mapped(); }
    LineEnds blockLineEnds() const { return blocks_.lineEnds(); }
    bool blockFailed() const { return blocks_.failed(); }
    // At least as many units as the blocks still give.
    size_t blockUnitsAtMost() const { return blocks_.fileBytes(); }

    bool isOpen() const { return open_; }
    // True when no line is left (also when nothing is open).
    bool atEnd() const { return !open_ || cursor_.atEnd(); }
    std::u16string readLine();
    // The same line as a view, valid until the next open or closeAll.
    std::u16string_view readLineView();
    // The mapped form of the line readLine returned last; empty when the file was opened
    // without a map. Valid until the next open or closeAll.
    std::u16string_view mappedLine() const { return mappedLine_; }
    // Where that line starts in the file's mapped text, or kNoMappedLine without one.
    static constexpr size_t kNoMappedLine = size_t(-1);
    size_t mappedLineStart() const { return mapped_.empty() ? kNoMappedLine : mappedLineStart_; }
    // Hands the file's whole mapped text over (empty without one): the lines' places in it
    // are those mappedLineStart() gave.
    TextBuffer takeMappedText() { return std::move(mapped_); }
    // Hands the file's decoded text over, so that the views readLineView gave outlive the
    // next open or closeAll.
    TextBuffer takeText() { return cursor_.takeText(); }
    void closeAll();
    // Units of the open file's text not yet read: enough room for all its lines.
    size_t unitsLeft() const { return open_ ? cursor_.size() - cursor_.position() : 0; }

    // The open file looks like UTF-16 saved without its byte-order mark.
    bool looksLikeUtf16() const { return looksLikeUtf16_ || blocks_.looksLikeUtf16(); }

    // Every open attempt, for tests and diagnostics.
    int openCount() const { return openCount_; }

private:
    OpenResult openAt(int folder, const std::filesystem::path& name, const char16_t* map);

    LineCursor cursor_;
    FileBlocks blocks_;
    TextBuffer mapped_;
    std::u16string_view mappedLine_;
    size_t mappedLineStart_ = 0;
    bool open_ = false;
    bool looksLikeUtf16_ = false;
    int openCount_ = 0;
};

} // namespace telvira
