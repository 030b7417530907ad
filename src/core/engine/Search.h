// SPDX-License-Identifier: GPL-3.0-or-later
// The verse search over one or several translations: a pattern, a scope, a stop token and a
// progress hook in; hits handed to a consumer as they are found, and a report out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/LineStore.h"
#include "core/engine/Translation.h"
#include "core/engine/WildcardPattern.h"
#include "core/text/SharedReader.h"

namespace telvira {

// The chapters a search reads: all, or those named.
struct SearchScope {
    struct Chapter {
        std::u16string stem; // the number the index gives it: its file is "<stem>.dos"
        int entry = -1;      // its line in the first translation's index, where known
    };
    // Empty: chapter files 1 to kChapters, with each chapter's title before its hits.
    std::vector<Chapter> chapters;
    bool all() const { return chapters.empty(); }
    static SearchScope whole() { return {}; }
    static SearchScope of(std::u16string stem, int entry = -1) {
        return {{{std::move(stem), entry}}};
    }
};

class StopToken {
public:
    void request() { requested_ = true; }
    bool requested() const { return requested_; }
    void reset() { requested_ = false; }

private:
    bool requested_ = false;
};

// The front end's hooks: a window lets its events run at each step (and may ask the token to
// stop there), and shows how far the chapters have come.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    // Before each line read or tested, between chapters, and now and then inside a very long
    // line. The stop token is read right after it.
    virtual void step() {}
    // Chapter file `number` of the all-chapters scope is about to be read.
    virtual void chapterBegun(int number) { (void)number; }
    // False where a step lets nothing else run, so that no other read can start inside one:
    // the search then reads each file a block at a time as it tests its lines.
    virtual bool stepsRunEvents() const { return true; }
};

// The progress of a front end that shows none and lets nothing run at its steps.
class QuietProgress final : public SearchProgress {
public:
    bool stepsRunEvents() const override { return false; }
};

struct SearchHit {
    size_t translation = 0;          // its place in the search's translations
    std::u16string_view title, line; // valid during the call only; title: the chapter's first line
    int entry = -1;                  // the chapter's line in that translation's index, or -1
    int file = 0;                    // the chapter file's number
    int position = 0;                // the line's place among the file's non-empty lines
    bool withTitle = false;          // the scope spans chapters: the title goes before the line
    // The verse: the (3 + k)-th non-empty line is verse k; 0 on a title or preface line.
    int verse() const { return !line.empty() && position > 3 ? position - 3 : 0; }
};

class HitConsumer {
public:
    virtual ~HitConsumer() = default;
    // false when no more hits are taken, which ends the search as a stop does.
    virtual bool take(const SearchHit& hit) = 0;
};

// A chapter that could not be searched, or not whole.
struct ChapterProblem {
    size_t translation = 0;
    std::u16string chapter; // its stem
    ChapterReport report;
};

struct SearchReport {
    int hits = 0;             // hits the consumer took
    bool stopped = false;     // a stop request ended it
    int unreadable = 0;       // chapter files that could not be opened
    int tooLarge = 0;         // chapter files over the reader's size limit, not searched
    int truncated = 0;        // chapter files longer than a line store holds
    bool hitListFull = false; // the consumer took no more hits, which ended the search
    // A translation's folder was put in another's place during the search, which then ended
    // rather than go on in a different translation.
    bool translationChanged = false;
    // The chapter numbers behind the three counts, in the order met, and each problem whole.
    std::vector<std::u16string> unreadableChapters, tooLargeChapters, truncatedChapters;
    std::vector<ChapterProblem> problems;
    // Chapters read that look like UTF-16 saved without its byte-order mark.
    std::vector<ChapterProblem> encodingHints;
    // The index could not be read: nothing was searched, and this is what was met.
    IndexReport index;
};

// What the search did, in one line: the count, then what could not be searched. A lenient
// search, and one by word starts or by all words, says so after its count.
std::u16string searchReportText(const SearchReport& report, Letters letters = Letters::Exact,
                                WordModes modes = {});

class Search {
public:
    static constexpr int kChapters = 114;
    // Over all chapters, a file of up to this many bytes read into the front end's list has
    // its upper-cased text kept whole beside it for the scan.
    static constexpr size_t kGatheredUnits = size_t(8) << 20;

    // The reader is the one the front end reads all its files through.
    explicit Search(SharedReader& reader) : reader_(reader) {}

    // Runs one search. The lines of the chapter being read go into `lines` when given (a
    // window's hidden list), else into views kept here. Every file is closed at the end.
    SearchReport run(const WildcardPattern& pattern, const std::vector<const Translation*>& in,
                     const SearchScope& scope, HitConsumer& consumer, StopToken& stop,
                     SearchProgress& progress, LineStore* lines = nullptr);

    // The front end's step with its stop check, for a consumer that works long on a hit.
    bool stepAndStop();

private:
    void chosenChapters(const SearchScope& scope);
    void allChapters();
    bool searchChapter(size_t t, const std::u16string& stem, int entry, bool all);
    bool opened(size_t t, const std::u16string& stem, ChapterReport& report);
    bool readInBlocks(size_t t, const std::u16string& stem, ChapterReport& report);
    bool searchInBlocks(size_t t, const std::u16string& stem, int entry, bool all);
    bool scan(size_t t, int entry, bool all);
    bool take(size_t t, std::u16string_view title, std::u16string_view line, int entry,
              int position, bool all);
    bool matches(std::u16string_view line, std::u16string_view upper, size_t start);
    void clearChapter();
    void problem(size_t t, const std::u16string& stem, const ChapterReport& report);

    SharedReader& reader_;
    const WildcardPattern* pattern_ = nullptr;
    WildcardPattern::Progress goOn_;
    HitConsumer* consumer_ = nullptr;
    StopToken* stop_ = nullptr;
    SearchProgress* progress_ = nullptr;
    LineStore* lines_ = nullptr;
    ViewStore views_;
    std::vector<OpenFolder> folders_;
    std::vector<const Translation*> translations_;
    // The upper-cased text of the chapter file, as the reader decoded it; line j starts at
    // upperStarts_[j] in it. A large file comes without its mapped form, and its lines are
    // upper-cased one by one.
    TextBuffer upperText_;
    std::u16string upperBlocks_;    // the same gathered from the blocks of a file read in blocks
    std::u16string_view upperView_; // the one of the two the chapter has
    std::vector<size_t> upperStarts_;
    std::u16string title_; // the title of a file read in blocks
    std::u16string upper_; // a line upper-cased on its own, where no form was kept
    // Where the pattern's required run next occurs in the upper-cased text at hand, at or
    // after the line being tested; kUnknown until looked for in that text.
    static constexpr size_t kUnknown = std::u16string::npos - 1;
    size_t runAt_ = kUnknown;
    SearchReport report_;
    int file_ = 0;
    bool stopped_ = false;
    bool ended_ = false; // the chapter's translation folder was replaced
};

} // namespace telvira
