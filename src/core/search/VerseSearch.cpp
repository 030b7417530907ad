// SPDX-License-Identifier: GPL-3.0-or-later
// The window's verse search and the search button's start/stop protocol.
#include "core/search/VerseSearch.h"

#include "core/search/MatchHighlighter.h"
#include "core/text/ChapterNumber.h"
#include "core/text/FreedMemory.h"
#include "core/text/Texts.h"

namespace telvira {
namespace {

constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";

// The window's consumer: each hit goes into the hit list and the pane, with its origin for
// "go to this verse"; the search's lines are kept in searchLines.
class WindowHits : public HitConsumer {
public:
    WindowHits(MainForm& form, VerseSearch& search) : f_(form), search_(search) {
        f_.lineLists().searchLines().clear();
        f_.lineLists().hits().clear();
        f_.hitOrigins.clear();
    }

    bool take(const SearchHit& hit) override {
        if (!hit.withTitle) {
            if (!add(hit.line, hit))
                return false;
            if (hit.line.size() >= kLargeTextUnits)
                search_.yieldAndStop();
            return true;
        }
        joined_.assign(hit.title).append(u" - ").append(hit.line);
        const bool large = joined_.size() >= kLargeTextUnits;
        if (large)
            search_.yieldAndStop(); // a hit found is added whatever a stop request says
        if (!add(joined_, hit))
            return false;
        if (large) {
            std::u16string().swap(joined_); // not kept beside the copies of so long a hit
            search_.yieldAndStop();
        }
        return true;
    }

private:
    // false when the hit list is full, in entries or in text.
    bool add(std::u16string_view text, const SearchHit& hit) {
        HitOrigin origin;
        origin.length = text.size();
        origin.lineOffset = text.size() - hit.line.size();
        origin.chapter = static_cast<int16_t>(hit.entry);
        // Verse k is the (3 + k)-th non-empty line; the title and preface lines have no verse.
        origin.verse = static_cast<int16_t>(hit.verse());
        LineList& hits = f_.lineLists().hits();
        if (hits.units() + text.size() > VerseSearch::kMaxHitUnits)
            return false;
        if (!reserved_) {
            // Room for the most the hits can fill in the pane: address space only until
            // written, so the text does not move to grow, which would fault in fresh pages for
            // a copy of it each time and hold it twice a moment.
            reserved_ = true;
            f_.pane.reserve(f_.pane.text().size() + VerseSearch::kMaxHitUnits +
                            4 * size_t(LineList::kMaxEntries));
        }
        origin.paneStart = f_.pane.text().size() + kLineBreaks.size();
        // The list keeps the hit as its place in the pane, where it goes next.
        if (!hits.appendPlace(f_.pane.text(), origin.paneStart, text.size()))
            return false;
        // Appended in two pieces, so that no third copy of a long hit is made.
        f_.pane.append(kLineBreaks);
        f_.pane.append(text);
        f_.hitOrigins.add(origin, f_.pane.version());
        return true;
    }

    MainForm& f_;
    VerseSearch& search_;
    std::u16string joined_; // title, " - " and line of the hit being added
    bool reserved_ = false;
};

} // namespace

VerseSearch::VerseSearch(MainForm& form) : f_(form), search_(form.reader()), steps_(form, stop_) {}

void VerseSearch::Steps::step() {
    f_.yield();
    if (f_.stopRequest() == texts::kRequestStop)
        stop_.request();
}

void VerseSearch::Steps::chapterBegun(int number) {
    f_.progressDone.setCaption(decimalText(number));
    f_.progressFill.advance(barStep);
    f_.progressCounter.setCaption(f_.progressDone.caption() + u" / " + f_.progressTotal.caption());
}

SearchReport VerseSearch::search(const std::u16string& word) {
    return search(WildcardPattern::forSearchWord(word));
}

SearchReport VerseSearch::search(const WildcardPattern& pattern) {
    WindowHits hits(f_, *this);
    ListStore lines(f_.lineLists().searchLines());
    return search(pattern, hits, &lines);
}

SearchReport VerseSearch::search(const WildcardPattern& pattern, HitConsumer& consumer,
                                 LineStore* lines) {
    stop_.reset();
    if (!f_.indexReport().usable()) {
        SearchReport report;
        report.index = f_.indexReport(); // no chapter is known, so none is opened
        f_.reader().closeAll();
        return report;
    }
    // The scope is read once: changing scopeSelector during the search does not affect it.
    const std::u16string scope = f_.scopeSelector.text();
    SearchScope chapters = SearchScope::whole();
    if (scope == texts::kWhole) {
        f_.progressFill.setWidth(ProgressFill::kEmpty);
        f_.progressTotal.setCaption(decimalText(kChapters));
        steps_.barStep = toInt16(1920.0 / leadingNumber(f_.progressTotal.caption())).value_or(0);
    } else {
        // The scope lists the index lines after "Tamamı", as the chapter selector lists them.
        const std::u16string stem = chapterStem(scope);
        const int16_t s = f_.scopeSelector.selectedIndex();
        const int entry = s >= 1 && f_.chapterSelector.item(s - 1) == scope
                              ? s - 1
                              : f_.translation().entryOf(stem);
        chapters = SearchScope::of(stem, entry);
    }
    return search_.run(pattern, {&f_.translation()}, chapters, consumer, stop_, steps_, lines);
}

void VerseSearch::buttonClicked(MatchHighlighter& highlighter) {
    MainForm& f = f_;
    if (f.searchButton.caption() == texts::kSearchCaption) {
        const std::u16string word = f.searchBox.text();
        if (word.empty() || word == u" ")
            return;
        const Letters letters = f.lenientLetters() ? Letters::Lenient : Letters::Exact;
        const WordModes modes{f.wordStart(), f.allWords()};
        WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters, modes);
        if (!pattern.valid()) {
            // Nothing is started, so the pane and the last hits stay as they were.
            f.statusLine.setCaption(std::u16string(texts::kBadPattern));
            return;
        }
        MainForm::ReaderScope scope(f);
        MainForm::SearchScope searching(f);
        f.busyPanel.setVisible(true);
        f.searchButton.setCaption(std::u16string(texts::kStopCaption));
        f.statusLine.setCaption(std::u16string(texts::kSearching));
        f.setStopRequest(std::u16string(texts::kRequestSearch));
        f.pane.setText(u"");
        SearchReport report = search(pattern);
        highlighter.setLetters(letters);
        highlighter.setWordModes(modes);
        highlighter.colourMatches(1);
        f.searchButton.setCaption(std::u16string(texts::kSearchCaption));
        if (report.index.usable()) {
            f.statusLine.setCaption(searchReportText(report, letters, modes));
        } else {
            // Nothing could be searched: what start-up found is still the news.
            f.statusLine.setCaption(report.index.status.caption, report.index.status.detail);
        }
    } else if (f.searchButton.caption() == texts::kStopCaption) {
        f.setStopRequest(std::u16string(texts::kRequestStop));
        f.searchButton.setCaption(std::u16string(texts::kSearchCaption));
    }
    f.busyPanel.setVisible(false);
}

} // namespace telvira
