// The verse search: one chapter or all 114, hits appended to the pane as found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/WildcardPattern.h"
#include "core/text/SharedReader.h"

namespace telvira {

class LineList;
class MainForm;

// What a search met besides its hits, for the status line.
struct SearchReport {
    int unreadable = 0; // chapter files that could not be opened
    int tooLarge = 0;   // chapter files over the store's size limit, not searched
    int truncated = 0;  // chapter files longer than a line list holds
    bool hitListFull = false;
    int sent = 0; // hits given to a sink
};

// Takes the hits of a search that neither keeps a hit list nor shows them in the pane (the
// command line), each as it is found. The search ends at the hit list's limit all the same.
class HitSink {
public:
    virtual ~HitSink() = default;
    // The text is valid during the call only.
    virtual void hit(std::u16string_view text) = 0;
    // A hit of the all-chapters search, given as its chapter's title and its line, so that a
    // long one need not be joined first: the hit is title, " - " and line. By default joined
    // and given to the other hit().
    virtual void hit(std::u16string_view title, std::u16string_view line);
};

class VerseSearch {
public:
    static constexpr int kChapters = 114;
    // The hits hold at most as much text as the largest file the store reads: the hit list,
    // the pane and its view each keep a copy, and a work of many large chapters would
    // otherwise fill any memory.
    static constexpr size_t kMaxHitUnits = SharedReader::kMaxFileBytes;

    explicit VerseSearch(MainForm& form);

    SearchReport search(const std::u16string& word);
    // Without a sink the hits go into the hit list and the pane, as the window shows them.
    SearchReport search(const std::u16string& word, const WildcardPattern& pattern,
                        HitSink* sink = nullptr);
    // What the last search met, for callers that report it elsewhere than the status line.
    const SearchReport& lastReport() const { return report_; }

private:
    // Yields, then reads the stop request; a stop is remembered for the rest of the search.
    bool yieldAndStop();
    // Reads the reader's next line into searchLines, with its upper-cased form beside it;
    // false when the list is full. A search with a sink keeps the line in place instead.
    bool readLine(LineList& lines);
    void clearLines(LineList& lines);
    // After the chapter is read: the reader's texts taken over for the matching.
    void takeChapterText();
    int16_t lineCount(const LineList& lines) const;
    // Line j of the chapter read; without a sink, searchLines is moved to it.
    std::u16string_view lineAt(LineList& lines, int16_t j);
    // The match test of line j of searchLines. Inside a very long line the matcher asks to go
    // on now and then; each question is a yield with its stop check, so the stop click and the
    // close button are answered there too. After a stop there the line counts as no match and
    // stopped_ is set.
    bool matches(int16_t j, std::u16string_view line);
    // false when the hit list is full (in entries or in text), which ends the search as a stop
    // does. chapter is the chapter selector's entry, position the line's place among the
    // file's non-empty lines.
    bool addHit(std::u16string_view hit, int16_t chapter, int position, bool emptyLine);
    // Gives a hit to the sink: the line alone when title has no data, else title and line.
    bool sendHit(std::u16string_view title, std::u16string_view line);
    // The chapter selector's entry that names a chapter file, or -1.
    int16_t chapterEntry(const std::u16string& stem) const;
    int16_t chapterEntry(int number) const;
    void oneChapter(const std::u16string& scope);
    void allChapters();

    MainForm& f_;
    const WildcardPattern* pattern_ = nullptr;
    WildcardPattern::Progress goOn_;
    HitSink* sink_ = nullptr;
    std::u16string hitText_; // title, " - " and line of the hit being added
    // With a sink, the chapter's lines are views into its decoded text, not copies in
    // searchLines: the hits go out and no list shows them, so no copy is needed.
    TextBuffer chapterText_;
    std::vector<std::u16string_view> lineViews_;
    // The upper-cased text of the chapter file, as the reader decoded it; line j of
    // searchLines starts at upperStarts_[j] in it. A large file comes without its mapped form
    // (SharedReader), and its lines are upper-cased one by one.
    TextBuffer upperText_;
    std::vector<size_t> upperStarts_;
    std::u16string upper_; // a line upper-cased on its own, where no form was kept
    // Where the pattern's required run next occurs in upperText_, at or after the line being
    // tested; kUnknown until looked for in this chapter.
    static constexpr size_t kUnknown = std::u16string::npos - 1;
    size_t runAt_ = kUnknown;
    std::vector<std::u16string> entryStems_; // chapterSelector's file stems, read per search
    SearchReport report_;
    bool stopped_ = false;
};

} // namespace telvira
