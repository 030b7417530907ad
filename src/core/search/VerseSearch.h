// The verse search: one chapter or all 114, hits appended to the pane as found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/WildcardPattern.h"

namespace telvira {

class MainForm;

// What a search met besides its hits, for the status line.
struct SearchReport {
    int unreadable = 0; // chapter files that could not be opened
    int truncated = 0;  // chapter files longer than a line list holds
    bool hitListFull = false;
};

// Where the hits go: into the hit list and the pane, as the window shows them, or into the hit
// list only, for a caller that prints the list and shows no pane.
enum class HitOutput { ListAndPane, ListOnly };

class VerseSearch {
public:
    static constexpr int kChapters = 114;

    explicit VerseSearch(MainForm& form) : f_(form) {}

    SearchReport search(const std::u16string& word);
    SearchReport search(const std::u16string& word, const WildcardPattern& pattern,
                        HitOutput output = HitOutput::ListAndPane);
    // What the last search met, for callers that report it elsewhere than the status line.
    const SearchReport& lastReport() const { return report_; }

private:
    // Yields, then reads the stop request.
    bool yieldAndStop();
    bool matches(const std::u16string& line);
    // false when the hit list is full, which ends the search as a stop does. chapter is the
    // chapter selector's entry, position the line's place among the file's non-empty lines.
    bool addHit(std::u16string hit, int16_t chapter, int position, bool emptyLine);
    // The chapter selector's entry that names a chapter file, or -1.
    int16_t chapterEntry(const std::u16string& stem) const;
    int16_t chapterEntry(int number) const;
    void oneChapter(const std::u16string& scope);
    void allChapters();

    MainForm& f_;
    const WildcardPattern* pattern_ = nullptr;
    HitOutput output_ = HitOutput::ListAndPane;
    std::u16string upper_;                   // reused per line, so matching allocates nothing
    std::vector<std::u16string> entryStems_; // chapterSelector's file stems, read per search
    SearchReport report_;
};

} // namespace telvira
