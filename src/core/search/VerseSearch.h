// SPDX-License-Identifier: GPL-3.0-or-later
// The verse search: one chapter or all 114, each hit handed to a consumer as it is found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/form/MainForm.h"
#include "core/search/WildcardPattern.h"
#include "core/text/SharedReader.h"

namespace telvira {

class LineList;

// What a search did besides handing out its hits: its front end says it from this.
struct SearchReport {
    int hits = 0;             // hits the consumer took
    bool stopped = false;     // a stop request ended it
    int unreadable = 0;       // chapter files that could not be opened
    int tooLarge = 0;         // chapter files over the store's size limit, not searched
    int truncated = 0;        // chapter files longer than a line list holds
    bool hitListFull = false; // the consumer took no more hits, which ended the search
    // The chapter numbers (the files' stems) behind the three counts, in the order met.
    std::vector<std::u16string> unreadableChapters, tooLargeChapters, truncatedChapters;
    // The index could not be read: nothing was searched, and this is what start-up said.
    IndexReport index;
};

// One hit: line is the matched line; in the all-chapters search (withTitle) title is its
// chapter's first line and the hit reads title, " - " and line.
struct SearchHit {
    std::u16string_view title, line; // valid during the call only
    int16_t chapter = -1;            // the chapter selector's entry, or -1
    int position = 0;                // the line's place among the file's non-empty lines
    bool withTitle = false;
    int file = 0; // the chapter file's number, whether or not the index lists it
};

class HitConsumer {
public:
    virtual ~HitConsumer() = default;
    // false when no more hits are taken, which ends the search as a stop does.
    virtual bool take(const SearchHit& hit) = 0;
    // The search's lines are copied into this list (the window's searchLines) rather than
    // viewed in place in the chapter's decoded text; null when no list shows them.
    virtual LineList* lineList() { return nullptr; }
};

class VerseSearch {
public:
    static constexpr int kChapters = 114;
    // The hits hold at most as much text as the largest file the store reads: the hit list,
    // the pane and its view each keep a copy, and a work of many large chapters would
    // otherwise fill any memory.
    static constexpr size_t kMaxHitUnits = SharedReader::kMaxFileBytes;

    explicit VerseSearch(MainForm& form);

    // The window's search: the hits go into the hit list and the pane.
    SearchReport search(const std::u16string& word);
    SearchReport search(const WildcardPattern& pattern);
    SearchReport search(const WildcardPattern& pattern, HitConsumer& consumer);

    // Yields, then reads the stop request; a stop is remembered for the rest of the search.
    bool yieldAndStop();

private:
    // Reads the opened chapter into lines_; yielding before each line when asked. False when
    // a stop ended the reading.
    bool readChapter(const std::u16string& stem, bool yieldPerLine);
    // Matches lines 1.. of the chapter read and hands the hits over; false when the search
    // ends (a stop, or a consumer that is full).
    bool scanChapter(int16_t chapter, bool withTitle);
    // The match test of line j. Inside a very long line the matcher asks to go on now and
    // then; each question is a yield with its stop check, so the stop click and the close
    // button are answered there too. After a stop there the line counts as no match and
    // stopped_ is set.
    bool matches(size_t j, std::u16string_view line);
    // The chapter selector's entry that names a chapter file, or -1.
    int16_t chapterEntry(const std::u16string& stem) const;
    int16_t chapterEntry(int number) const;
    void clearChapter();
    size_t lineCount() const;
    void oneChapter(const std::u16string& scope);
    void allChapters();

    MainForm& f_;
    const WildcardPattern* pattern_ = nullptr;
    WildcardPattern::Progress goOn_;
    HitConsumer* consumer_ = nullptr;
    LineList* lineList_ = nullptr; // the consumer's list, or null for views
    // Without a list, the chapter's lines are views into its decoded text: the hits go out
    // and no list shows them, so no copy is needed.
    TextBuffer chapterText_;
    std::vector<std::u16string_view> lineViews_;
    // The upper-cased text of the chapter file, as the reader decoded it; line j starts at
    // upperStarts_[j] in it. A large file comes without its mapped form (SharedReader), and
    // its lines are upper-cased one by one.
    TextBuffer upperText_;
    std::vector<size_t> upperStarts_;
    std::u16string upper_; // a line upper-cased on its own, where no form was kept
    // Where the pattern's required run next occurs in upperText_, at or after the line being
    // tested; kUnknown until looked for in this chapter.
    static constexpr size_t kUnknown = std::u16string::npos - 1;
    size_t runAt_ = kUnknown;
    std::vector<std::u16string> entryStems_; // chapterSelector's file stems, read per search
    SearchReport report_;
    int file_ = 0; // the number of the chapter file being scanned
    bool stopped_ = false;
};

} // namespace telvira
