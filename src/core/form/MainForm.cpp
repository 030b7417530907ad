// SPDX-License-Identifier: GPL-3.0-or-later
// Main window model: input entry points, the first activation and the end of the program.
#include "core/form/MainForm.h"

#include "core/form/Settings.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

namespace telvira {

namespace {

// Carries the main window from its first activation to its end and turns input into choices on its
// controls. Input handlers run inside guarded, which drops them once ended_ is set and swallows
// the ProgramEnded that quit throws to unwind running work. Reading the index yields to the window
// system, so input can arrive in the middle of it; chapter and verse choices and button clicks
// therefore check for a running reader first. Quotes and jumps start from a position in the pane
// and find their verse through the stored hits or the loaded chapter lines.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The chapter's name in its index line "1. Name (note)": without the number and the note.
std::u16string_view chapterName(std::u16string_view entry) {
    size_t b = 0;
    while (b < entry.size() &&
           ((entry[b] >= u'0' && entry[b] <= u'9') || entry[b] == u'.' || isBlank(entry[b])))
        ++b;
    size_t e = entry.size();
    while (e > b && isBlank(entry[e - 1]))
        --e;
    // Only a note that closes the entry is cut, from its last opening parenthesis: in "2. Bakara
    // (286)" the name starts at 3, the cut falls at 10, the blank before it goes too, and "Bakara"
    // is left. An entry with nothing before the note keeps it.
    if (e > b && entry[e - 1] == u')') {
        const size_t open = entry.substr(0, e).rfind(u'(');
        if (open != std::u16string_view::npos && open > b) {
            e = open;
            while (e > b && isBlank(entry[e - 1]))
                --e;
        }
    }
    // This is a view into entry, so it must not outlive the caller's text.
    return entry.substr(b, e - b);
}

} // namespace

MainForm::MainForm(Platform& platform) : platform_(platform), translation_(platform.dataFolder()) {
    // The hit list keeps its hits as places in the pane's text; when the pane lets that text
    // go, the list takes it over, so the hits are never held twice.
    pane.replacing.add([this](std::u16string& text) { lineLists_.hits().adopt(text); });
}

// verseQuote and selectedVerseText test loaded() instead of calling this, so a mere query loads
// nothing.
LineLists& MainForm::lineLists() {
    if (!lineLists_.loaded())
        lineLists_.load();
    return lineLists_;
}

bool MainForm::initialize(const std::u16string& commandLine) {
    if (commandLine == u"info") {
        infoForm.show();
        visible_ = false;
        return true;
    }
    visible_ = true;
    return false;
}

// indexRead_ is shared with readIndex: whichever comes first does the reading, so after readIndex
// an activation no longer chooses the first chapter.
void MainForm::activate() {
    guarded([this] {
        if (!indexRead_)
            firstActivation(true);
    });
}

IndexReport MainForm::readIndex() {
    guarded([this] {
        if (!indexRead_)
            firstActivation(false);
    });
    return indexReport_;
}

void MainForm::firstActivation(bool showFirstChapter) {
    // Marked first, so an activation arriving during the yields below does nothing.
    indexRead_ = true;
    // Counts as a reader until the function is left, by a thrown ProgramEnded too, so a chapter
    // the user picks during the yields is turned away.
    ReaderScope scope(*this);
    reader_.closeAll();

    if (!translation_.present()) {
        StatusReport report = missingDataFolderReport(platform_.dataFolderPlaces());
        lastProblem_ = report.caption;
        indexReport_ = {IndexReport::Problem::NoDataFolder, report};
        statusLine.setCaption(std::move(report.caption), std::move(report.detail));
        return;
    }
    // Puts the kWhole entry ahead of the first chapter, so chapter entry n stands at n + 1 in the
    // scope list.
    const auto beforeLine = [this] {
        if (scopeSelector.count() == 0)
            (void)scopeSelector.addItem(std::u16string(texts::kWhole));
        yield();
    };
    const auto took = [this](const std::u16string& line) {
        (void)chapterSelector.addItem(line);
        (void)scopeSelector.addItem(line);
    };
    // The scope list holds one entry more than the chapter list: 32766 chapters and kWhole fill
    // its 32767 places.
    indexReport_ = translation_.readIndex(reader_, beforeLine, took, ComboBox::kMaxEntries - 1);
    if (indexReport_.problem == IndexReport::Problem::Empty)
        scopeSelector.clear();
    if (!indexReport_.usable()) {
        reportReadProblem(indexReport_.status.caption);
        return;
    }
    // Selects directly, since chooseChapter would refuse while this function's own scope counts as
    // a running reader.
    if (showFirstChapter)
        chapterSelector.setSelectedIndex(0);
    scopeSelector.setSelectedIndex(0);
    // Comes last because a good read of the first chapter could clear an earlier report.
    if (indexReport_.problem == IndexReport::Problem::TooLong)
        reportReadProblem(indexReport_.status.caption);
}

void MainForm::chooseChapter(int16_t index) {
    guarded([&] {
        if (readerRunning() || !chapterSelector.enabled()) {
            chapterSelector.changed.notify(); // the view goes back to the kept selection
            return;
        }
        chapterSelector.choose(index);
    });
}

void MainForm::chooseVerse(int16_t index) {
    guarded([&] {
        if (readerRunning() || !verseSelector.enabled()) {
            verseSelector.changed.notify();
            return;
        }
        verseSelector.choose(index);
    });
}

// Unlike the chapter and verse choices, this one is not held back by a running reader.
void MainForm::chooseScope(int16_t index) {
    guarded([&] { scopeSelector.choose(index); });
}

void MainForm::click(PushButton& button) {
    guarded([&] {
        if (&button == &searchButton) {
            // One click uses up the flag. If "Durdur" was pressed and the search ended before the
            // release, the caption may read "Ara" again, and without the flag this click would
            // start a new search.
            const bool stop = stopPressed_;
            stopPressed_ = false;
            if (stop && !searchRunning())
                return; // the search it was to stop has ended; nothing else is asked for
        }
        if (readerRunning()) {
            // A stop request stays live; a new search and verse steps wait for the reader.
            bool starts = &button == &searchButton && button.caption() == texts::kSearchCaption;
            if (starts || &button == &nextButton || &button == &previousButton)
                return;
        }
        button.click();
    });
}

// A new press on the search button overwrites the flag, so a press whose click never came leaves
// nothing behind.
void MainForm::pressButton(PushButton& button) {
    guarded([&] {
        if (&button == &searchButton)
            stopPressed_ = searchRunning() || button.caption() == texts::kStopCaption;
    });
}

void MainForm::pressEnter() {
    stopPressed_ = false; // a key's click comes at once: it is judged by the caption it finds
    for (PushButton* b :
         {&searchButton, &aboutButton, &webButton, &closeButton, &nextButton, &previousButton}) {
        if (b->isDefault()) {
            click(*b);
            return;
        }
    }
}

void MainForm::typeSearchWord(std::u16string value) {
    guarded([&] { searchBox.setText(std::move(value)); });
}

void MainForm::focusChanged(FocusTarget target) {
    guarded([&] { setFocus(target); });
}

void MainForm::clickProgressCounter() {
    guarded([this] { quit(); });
}

void MainForm::requestClose() {
    guarded([this] { quit(); });
}

// The hold has to last the timer's 2000 ms in one go: switching on starts a fresh count, and
// releaseTitleIcon switches it off.
void MainForm::pressTitleIcon(int) {
    guarded([this] { holdTimer.setEnabled(true); });
}

void MainForm::releaseTitleIcon(int) {
    guarded([this] { holdTimer.setEnabled(false); });
}

void MainForm::tickHoldTimer() {
    guarded([this] { holdTimer.tick(); });
}

void MainForm::goToHit(size_t panePosition) {
    guarded([&] {
        // Taken by value before the choices, which can change the pane's text and with it the
        // version that hits are looked up by.
        const std::optional<HitOrigin> hit = hitAt(panePosition);
        if (!hit)
            return;
        // The nested call has its own guarded, which swallows ProgramEnded, so an end during the
        // chapter's choice shows only in ended_, tested below.
        chooseChapter(hit->chapter);
        // The chapter's own choice has shown it whole; a verse is a second choice.
        if (hit->verse > 0 && !ended_)
            chooseVerse(hit->verse);
    });
}

std::optional<HitOrigin> MainForm::hitAt(size_t panePosition) const {
    std::optional<HitOrigin> hit = hitOrigins.at(panePosition, pane.version());
    if (hit && hit->chapter < 0)
        return std::nullopt;
    return hit;
}

std::optional<std::u16string> MainForm::verseQuote(size_t panePosition) {
    int16_t chapter = -1;
    int16_t verse = 0;
    std::u16string_view line;
    if (const std::optional<HitOrigin> hit = hitAt(panePosition)) {
        chapter = hit->chapter;
        verse = hit->verse;
        line = std::u16string_view(pane.text())
                   .substr(hit->paneStart + hit->lineOffset, hit->length - hit->lineOffset);
    } else if (lineLists_.loaded() && panePosition <= pane.text().size()) {
        // A line of the chapter shown is its verse k when the chapter's verse k reads the same.
        const std::u16string_view text = pane.text();
        size_t b = panePosition;
        while (b > 0 && text[b - 1] != u'\r' && text[b - 1] != u'\n')
            --b;
        const size_t e = std::min(text.find_first_of(u"\r\n", panePosition), text.size());
        line = text.substr(b, e - b);
        const LineList& lines = lineLists_.chapterLines();
        const double number = leadingNumber(line);
        // Verse k stands at index k + 2: with 10 lines the last verse is 7, at index 9. The range
        // is tested before the cast, because casting a double outside int's range is undefined.
        // The last comparison rejects numbered lines that do not belong to this chapter.
        if (number >= 1 && number <= lines.count() - 3 && static_cast<int>(number) == number &&
            lines.at(static_cast<int>(number) + 2) == line) {
            chapter = chapterSelector.selectedIndex();
            verse = static_cast<int16_t>(number);
        }
    }
    // This also turns away a hit on a preface line, whose verse is 0.
    if (verse < 1 || chapter < 0 || chapter >= chapterSelector.count())
        return std::nullopt;
    const std::u16string number = decimalText(verse) + u". ";
    if (line.starts_with(number))
        line.remove_prefix(number.size());
    const std::u16string& entry = chapterSelector.item(chapter);
    return std::u16string(line) + u"\n(" + std::u16string(chapterName(entry)) + u" " +
           chapterStem(entry) + u"/" + decimalText(verse) + u")";
}

bool MainForm::copyVerseQuote(size_t panePosition) {
    bool copied = false;
    guarded([&] {
        if (const std::optional<std::u16string> quote = verseQuote(panePosition)) {
            platform_.copyToClipboard(*quote);
            copied = true;
        }
    });
    return copied;
}

std::u16string MainForm::selectedVerseText() {
    if (!lineLists_.loaded() || verseSelector.selectedIndex() < 0)
        return {};
    const double number = leadingNumber(verseSelector.text());
    const LineList& lines = lineLists_.chapterLines();
    // The limits are those of verseQuote; a number past the chapter's last verse gives an empty
    // text.
    if (number < 1 || number > lines.count() - 3 || static_cast<int>(number) != number)
        return {};
    std::u16string_view line = lines.at(static_cast<int>(number) + 2);
    const std::u16string prefix = decimalText(static_cast<int>(number)) + u". ";
    if (line.starts_with(prefix))
        line.remove_prefix(prefix.size());
    return std::u16string(line);
}

// The old control's handler runs before the new one's, and observers are told last, when the
// default button is settled.
void MainForm::setFocus(FocusTarget target) {
    if (target == focus_)
        return;
    FocusTarget old = focus_;
    focus_ = target;
    if (old == FocusTarget::SearchBox)
        searchBoxLostFocus();
    if (target == FocusTarget::SearchBox)
        searchBoxGotFocus();
    focusMoved.notify();
}

void MainForm::searchBoxGotFocus() {
    searchButton.setDefault(true);
}
void MainForm::searchBoxLostFocus() {
    searchButton.setDefault(false);
}

// A quit inside platform_.yield has its exception swallowed by that event's own guarded, so the
// outer reader learns of it only from the second test. The first stops a reader that carries on
// after the end.
void MainForm::yield() {
    if (ended_)
        throw ProgramEnded{};
    platform_.yield();
    if (ended_)
        throw ProgramEnded{};
}

// Does not return: the throw unwinds to the nearest guarded. ended_ is set before endProgram, so
// input arriving during that call is dropped.
void MainForm::quit() {
    coupletForm.unload();
    aboutForm.unload();
    creditsForm.unload();
    infoForm.unload();
    lineLists_.unload();
    visible_ = false;
    loaded_ = false;
    reader_.closeAll();
    ended_ = true;
    platform_.endProgram();
    throw ProgramEnded{};
}

void MainForm::reportReadProblem(std::u16string text) {
    lastProblem_ = std::move(text);
    statusLine.setCaption(lastProblem_);
}

// Empties the line only while it still shows the stored report, so a later message, such as the
// one from openAddress, survives.
void MainForm::clearReadProblem() {
    if (!lastProblem_.empty() && statusLine.caption() == lastProblem_)
        statusLine.setCaption(u"");
    lastProblem_.clear();
}

void MainForm::openAddress(const std::u16string& address) {
    if (!platform_.openAddress(address))
        statusLine.setCaption(std::u16string(texts::kWebFailed));
}

} // namespace telvira
