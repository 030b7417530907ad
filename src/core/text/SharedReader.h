// The one sequential line reader over the data files: at most one file open at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/text/LineSplitter.h"

namespace telvira {

enum class OpenResult { Ok, Missing, Unreadable, TooLarge };

// Reads a whole data file as text, decoded as decodeDataFile decides; used by the reader and
// the pane's loadFile.
OpenResult readTextFile(const std::filesystem::path& path, std::u16string& text);

class SharedReader {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

    OpenResult open(const std::filesystem::path& path);
    bool isOpen() const { return open_; }
    // True when no line is left (also when nothing is open).
    bool atEnd() const { return !open_ || cursor_.atEnd(); }
    std::u16string readLine();
    void closeAll();

    // Every open attempt, for tests and diagnostics.
    int openCount() const { return openCount_; }

private:
    LineCursor cursor_;
    bool open_ = false;
    int openCount_ = 0;
};

} // namespace telvira
