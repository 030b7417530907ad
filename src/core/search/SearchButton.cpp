// SPDX-License-Identifier: GPL-3.0-or-later
// Start/stop protocol of the search button.
#include "core/search/SearchButton.h"

#include "core/form/MainForm.h"
#include "core/search/MatchHighlighter.h"
#include "core/search/VerseSearch.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

namespace telvira {

// Runs a whole search within one click, or asks the running one to stop, with the button's caption
// as the state that decides. A start checks the pattern, empties the pane, searches, colours the
// hits and puts the caption back before it reports. A click during the run finds the stop caption
// and takes the other branch.
void searchButtonClick(MainForm& f, VerseSearch& search, MatchHighlighter& highlighter) {
    if (f.searchButton.caption() == texts::kSearchCaption) {
        const std::u16string word = f.searchBox.text();
        if (word.empty() || word == u" ")
            return;
        // Read once, so the pattern, the colouring and the report text follow the same rules even
        // if the options change during the run.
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
        SearchReport report = search.search(pattern);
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
        // This only leaves the request and returns; the click that started the search is still
        // running and does its own finishing.
        f.setStopRequest(std::u16string(texts::kRequestStop));
        f.searchButton.setCaption(std::u16string(texts::kSearchCaption));
    }
    f.busyPanel.setVisible(false);
}

} // namespace telvira
