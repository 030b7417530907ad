// SPDX-License-Identifier: GPL-3.0-or-later
// One translation: a data folder opened as data, its chapter index, its chapters and what
// reading them met. It knows no window; several may be open at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/LineStore.h"
#include "core/text/SharedReader.h"

namespace telvira {

// A report as a status line shows it: the caption, and a longer text where there is one.
struct StatusReport {
    std::u16string caption, detail;
};

// What reading the chapter index met.
struct IndexReport {
    enum class Problem { None, NoDataFolder, NoIndexFile, Unreadable, TooLarge, Empty, TooLong };
    Problem problem = Problem::None;
    StatusReport status;
    // The chapters are listed: a cut index still lists those before the cut.
    bool usable() const { return problem == Problem::None || problem == Problem::TooLong; }
};

// No place held a data folder: the caption names them all in one line, the detail lists them
// one per line.
StatusReport missingDataFolderReport(const std::vector<std::filesystem::path>& places);
// "what" followed by the path and, where given, the reason in brackets.
std::u16string readProblemText(std::u16string_view what, const std::filesystem::path& path,
                               std::u16string_view reason = {});
// Why a file that is there could not be read, in words.
std::u16string_view readFaultText(ReadFault fault);

// What reading one chapter met.
struct ChapterReport {
    OpenResult opened = OpenResult::Ok;
    bool truncated = false; // longer than a line list holds: the rest was left out
    std::filesystem::path path;
    ReadFault fault = ReadFault::ReadError; // why, when opened is Unreadable
    bool ok() const { return opened == OpenResult::Ok && !truncated; }
    // The report as the status line says it; empty when all went well.
    std::u16string text() const;
};

class Translation {
public:
    // Nothing is read until asked; the folder need not exist.
    explicit Translation(std::filesystem::path folder, std::u16string name = {});

    const std::filesystem::path& folder() const { return folder_; }
    const std::u16string& name() const { return name_; }
    std::filesystem::path indexPath() const;
    // A chapter's file by the number its index line gives ("7"; never a folder separator).
    std::filesystem::path chapterPath(std::u16string_view stem) const;
    std::filesystem::path chapterPath(int chapter) const;
    static constexpr const char* kIndexName = "data.dos";
    static std::filesystem::path chapterFileName(std::u16string_view stem);
    // The folder is there (or hidden behind a folder that cannot be searched).
    bool present() const;
    // Opens the folder for one reading: its files are then read from that folder alone.
    OpenFolder openFolder() const {
        return held_.isOpen() ? held_.duplicate() : OpenFolder(folder_);
    }
    // Keeps the folder open for the translation's life, so that every reading, the index's
    // included, reads the folder as it was now: for a program that reads it once.
    void hold() { held_ = OpenFolder(folder_); }

    // Reads the index line by line through the reader, calling beforeLine before each line
    // and taking each line in `took` (which may keep it); stops at `maxEntries` lines. The
    // lines are kept here too.
    IndexReport readIndex(SharedReader& reader, const std::function<void()>& beforeLine = {},
                          const std::function<void(const std::u16string&)>& took = {},
                          size_t maxEntries = LineStore::kMaxLines - 1);
    bool indexRead() const { return indexRead_; }
    const IndexReport& indexReport() const { return indexReport_; }
    // The index lines read, in order ("1. Name (note)").
    const std::vector<std::u16string>& chapters() const { return entries_; }
    // The index line that names a chapter file, or -1.
    int entryOf(std::u16string_view stem) const;
    int entryOf(int number) const;

    // Reads a chapter's non-empty lines into `lines` (title, two preface lines, then verse k
    // at 2 + k), calling beforeLine before each line.
    ChapterReport readChapter(SharedReader& reader, std::u16string_view stem, LineStore& lines,
                              const std::function<void()>& beforeLine = {}) const;

private:
    std::filesystem::path folder_;
    std::u16string name_;
    std::vector<std::u16string> entries_;
    std::vector<std::u16string> entryStems_;
    IndexReport indexReport_;
    bool indexRead_ = false;
    OpenFolder held_;
};

// A chapter read whole, for a view that shows it beside others: its lines and its verses.
class Chapter {
public:
    ChapterReport report;
    ViewStore lines;
    // The line of verse k (the (3 + k)-th non-empty line), or nullopt beyond the chapter.
    std::optional<std::u16string_view> verse(int k) const;
    int verseCount() const;
    std::u16string_view title() const {
        return lines.count() ? lines.at(0) : std::u16string_view();
    }
};
Chapter readChapter(const Translation& translation, std::u16string_view stem);

} // namespace telvira
