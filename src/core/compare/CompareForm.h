// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window's model: one chapter in several translations, one row per verse number
// and one column per translation, and a search over all of them with a row per verse hit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/Highlighter.h"
#include "core/engine/Installed.h"
#include "core/engine/Search.h"
#include "core/engine/Translation.h"
#include "core/form/Observers.h"

namespace telvira {

class CompareForm {
public:
    // What a cell shows for a verse its translation lacks.
    static constexpr std::u16string_view kMissing = u"—";

    explicit CompareForm(std::vector<InstalledTranslation> installed);
    CompareForm(const CompareForm&) = delete;
    CompareForm& operator=(const CompareForm&) = delete;

    const std::vector<InstalledTranslation>& installed() const { return installed_; }
    // The installed translations shown, in column order: all of them at first. Choosing shows
    // the chapter again in those; ignored during a search.
    const std::vector<size_t>& shown() const { return shown_; }
    void setShown(std::vector<size_t> installedIndexes);
    const std::u16string& columnName(size_t column) const;
    size_t columnCount() const { return shown_.size(); }

    // Shows a chapter by the stem of its file ("2"), marking the row of verse number `verse`
    // (none for 0). Ignored during a search, whose rows stay until the next choice after it.
    void showChapter(std::u16string stem, int verse = 0);
    const std::u16string& chapterStem() const { return stem_; }

    struct Row {
        int file = 0;  // the chapter file's number
        int verse = 0; // the verse number; 0 for a chapter's preface lines (a search hit there)
    };
    size_t rowCount() const { return rows_.size(); }
    const Row& row(size_t r) const { return rows_[r]; }
    // "12", or "2:12" for a search's row, which may come from any chapter ("2:0" a preface).
    std::u16string rowHeading(size_t r) const;
    // The row of the verse chosen in the main window, or -1.
    int markedRow() const { return marked_; }

    struct Cell {
        std::u16string_view text; // valid until the rows change
        bool present = false;     // false: the translation lacks the verse (text is kMissing)
        std::vector<ColourRun> runs;
    };
    // Cells a search did not hit are read when first asked for.
    Cell cell(size_t r, size_t column);
    // What a screen reader says of a row: the verse number, then each column's name and text.
    std::u16string rowSpeech(size_t r);

    // The chapter's verse counts where they differ, and what could not be read; else empty.
    const std::u16string& note() const { return note_; }
    // "Name: k, Name: k kayıt bulundu." after a search, with what could not be searched.
    const std::u16string& status() const { return status_; }

    // Searches the translations shown as the main window does (a pattern of the word with
    // wildcards, its letter rule), in all chapters or in the chapter shown. Returns when done
    // or stopped; the rows fill as chapters are searched.
    void search(std::u16string_view word, Letters letters, bool allChapters);
    bool searching() const { return searching_; }
    void stop() { stop_.request(); }
    // Hits of each column in the last search.
    const std::vector<int>& hitCounts() const { return hitCounts_; }
    const SearchReport& searchReport() const { return report_; }
    bool showsSearch() const { return showsSearch_; }

    // Lets the window system run during a search; a stop may be asked inside it.
    std::function<void()> yield;
    Observers<> rowsReplaced; // a new chapter, a new choice of columns, a search begun
    Observers<> rowsAdded;    // a search's rows, appended
    Observers<> markMoved;    // another verse of the chapter shown was chosen
    Observers<> statusChanged;

private:
    struct Column {
        const Translation* translation = nullptr;
        std::map<int, std::u16string> verses; // by verse number
    };
    struct Cached {
        std::map<int, std::u16string> verses;
        bool read = false;
    };
    class Collector;
    class Progress;

    void rebuildChapter();
    std::map<int, std::u16string>& versesOf(size_t column, int file);
    void setStatus(std::u16string s);

    std::vector<InstalledTranslation> installed_;
    std::vector<std::unique_ptr<Translation>> translations_;
    std::vector<size_t> shown_;
    std::u16string stem_;
    int verse_ = 0;
    std::vector<Row> rows_;
    int marked_ = -1;
    std::u16string note_, status_;

    // Chapter rows: every column's verses of the chapter. Search rows: each column's hit lines
    // by (file, verse), and the verses read for the other cells, by column and file.
    std::vector<Column> columns_;
    bool showsSearch_ = false;
    std::vector<std::map<std::pair<int, int>, std::u16string>> hits_;
    std::vector<std::map<int, Cached>> read_;
    Highlighter highlighter_;
    SharedReader reader_;
    StopToken stop_;
    SearchReport report_;
    std::vector<int> hitCounts_;
    bool searching_ = false;
};

// "birinci", "ikinci", ... for the first ten, then "11." and so on.
std::u16string ordinalWord(size_t oneBased);
// The verse number a verse line gives: its leading number, or `position` when it has none.
int verseNumberOf(std::u16string_view line, int position);

} // namespace telvira
