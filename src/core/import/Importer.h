// SPDX-License-Identifier: GPL-3.0-or-later
// The importer's inputs: a verse list of chapter|verse|text lines and an optional names file of
// number|name[|title] lines, read as they stream against a size bound, and the data files they
// make.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/Layout.h"
#include "core/text/SharedReader.h"

namespace telvira::import {

// A problem with the input, at a line of a named file (line 0: the file as a whole).
struct Problem {
    std::string file;
    long line;
    std::string message;
};

enum class InputKind { Verses, Names };

struct DataFile {
    std::string name;
    std::string bytes;
};

// Gives up to room bytes into buffer: the count, 0 at the end, -1 with errno set on a failure.
using ChunkSource = std::function<long(char* buffer, size_t room)>;

class Importer {
public:
    // An input larger than all chapter files together cannot be imported anyway.
    static constexpr std::uintmax_t kMaxInputBytes = SharedReader::kMaxFileBytes * kChapters;
    // Nor can a line longer than one chapter file.
    static constexpr size_t kMaxLineBytes = SharedReader::kMaxFileBytes;

    explicit Importer(bool utf8) : utf8_(utf8) {}

    // Reads one input line by line as it comes. False, with the cause in error and the
    // importer unusable, when the source fails or the input passes a bound.
    bool read(const ChunkSource& source, const std::string& file, InputKind kind,
              std::string& error);
    bool read(std::string_view bytes, const std::string& file, InputKind kind, std::string& error);

    // Checks that every file is within the reader's bound and reads back as written; true
    // when no problem was found, in the inputs or here.
    bool check();
    // The data files, chapter files first and data.dos last; valid once check() passed.
    size_t fileCount() const { return kChapters + 1; }
    DataFile file(size_t i) const;

    // The first kKeptProblems problems, so that an input of endless mistakes stays bounded;
    // problemCount() counts them all.
    static constexpr size_t kKeptProblems = 1000;
    const std::vector<Problem>& problems() const { return problems_; }
    size_t problemCount() const { return problemCount_; }
    // What is written as given but is likely a mistake (an empty verse, a text that repeats
    // its verse number), kept and counted the same way.
    const std::vector<Problem>& warnings() const { return warnings_; }
    size_t warningCount() const { return warningCount_; }
    int chapterCount() const;
    long verseCount() const;
    // The chapters the verse list does not name, as "5, 9–12"; empty when it names all.
    std::string missingChapters() const;
    // True when a line of that input was not UTF-8 (likely a Windows-1254 file).
    bool hadInvalidUtf8(InputKind kind) const { return invalidUtf8_[static_cast<int>(kind)]; }
    // The UTF-16 form that input looks like (a byte-order mark, or every other byte zero), as
    // iconv names it; empty when it does not.
    std::string_view utf16Form(InputKind kind) const { return utf16_[static_cast<int>(kind)]; }

private:
    struct Chapter {
        long firstLine = 0; // the input line that first named it; 0 when the input has none
        std::vector<std::string> prefaces; // UTF-8
        std::vector<std::string> verses;   // UTF-8, verse k at k - 1
        long lastVerse = 0;
        std::map<long, long> verseLines; // verse number -> input line, for duplicates
    };
    struct Name {
        std::u16string name, title; // title empty: the menu line is the title line
        long line = 0;
    };

    void line(InputKind kind, const std::string& file, long lineNo, std::string_view raw);
    void nameLine(const std::string& file, long lineNo, std::u16string_view line);
    void verseLine(const std::string& file, long lineNo, std::u16string_view line);
    void problem(const std::string& file, long line, std::string message) {
        if (++problemCount_ <= kKeptProblems)
            problems_.push_back({file, line, std::move(message)});
    }
    void warning(const std::string& file, long line, std::string message) {
        if (++warningCount_ <= kKeptProblems)
            warnings_.push_back({file, line, std::move(message)});
    }
    // A text that the output encoding cannot hold is a problem; true when it can.
    bool fits(const std::string& file, long line, std::u16string_view text);
    std::u16string menuLine(int n) const;
    std::vector<std::u16string> chapterLines(int n) const;
    std::vector<std::u16string> indexLines() const;
    std::string encode(const std::vector<std::u16string>& lines) const;

    bool utf8_;
    bool invalidUtf8_[2] = {false, false};
    std::string_view utf16_[2];
    std::string inputFile_;
    std::string namesFile_;
    std::map<int, Name> names_;
    Chapter chapters_[kChapters + 1];
    std::vector<Problem> problems_, warnings_;
    size_t problemCount_ = 0, warningCount_ = 0;
};

} // namespace telvira::import
