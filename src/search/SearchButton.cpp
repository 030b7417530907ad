// Start/stop protocol of the search button.
#include "search/SearchButton.h"

#include "app/Form1.h"
#include "app/Texts.h"
#include "search/Class2.h"
#include "search/Class3.h"
#include "store/ChapterNumber.h"

namespace telvira {

// Runs the search button as a switch whose state is cmd1's caption. The first click searches,
// highlights and reports within a single call. A second click, arriving while that call yields,
// finds the stop caption and only sets the tag; the first call then returns from Arama and still
// writes the result.
std::u16string searchResultText(int hits, const SearchReport& report) {
    std::u16string s = decimalText(hits) + std::u16string(texts::kFound);
    if (report.unreadable > 0)
        s += u" " + decimalText(report.unreadable) + std::u16string(texts::kFilesUnread);
    if (report.truncated > 0)
        s += u" " + decimalText(report.truncated) + std::u16string(texts::kFilesTruncated);
    if (report.hitListFull)
        s += texts::kHitListFull;
    return s;
}

void searchButtonClick(Form1& f) {
    if (f.cmd1.caption() == texts::kAra) {
        const std::u16string word = f.Text1.text();
        // Only an empty word or one single space is turned away here.
        if (word.empty() || word == u" ")
            return;
        WildcardPattern pattern = WildcardPattern::forSearchWord(word);
        if (!pattern.valid()) {
            // Nothing is started, so the pane and the last hits stay as they were.
            f.Label7.setCaption(std::u16string(texts::kBadPattern));
            return;
        }
        Form1::ReaderScope scope(f);
        f.gizle.setVisible(true);
        f.cmd1.setCaption(std::u16string(texts::kDurdur));
        f.Label7.setCaption(std::u16string(texts::kSearching));
        // Must come before Arama, as a stop tag left by the last search would end this one at its
        // first check.
        f.setTag(std::u16string(texts::kTagSearch));
        f.text.setText(u"");
        SearchReport report = f.class2().Arama(word, pattern);
        f.class3().Boya(1);
        f.cmd1.setCaption(std::u16string(texts::kAra));
        f.Label7.setCaption(searchResultText(f.ram().List3().count(), report));
    } else if (f.cmd1.caption() == texts::kDurdur) {
        f.setTag(std::u16string(texts::kTagStop));
        f.cmd1.setCaption(std::u16string(texts::kAra));
    }
    // Both the finished search and the stop click hide the busy panel; the early returns never
    // showed it.
    f.gizle.setVisible(false);
}

} // namespace telvira
