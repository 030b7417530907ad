// SPDX-License-Identifier: GPL-3.0-or-later
// Chapter loader and verse reader.
#include "core/reading/ChapterReader.h"

#include "core/engine/Reference.h"

#include "core/form/MainForm.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

namespace telvira {
namespace {

// Fills the verse selector from a chapter's file and shows the chapter or one verse of it in the
// pane. loadChapter reads the file into the form's chapterLines list, which the single-verse and
// built-chapter views then use without opening the file; directFileView loads the file straight
// into the pane instead. In that list entry 0 is the title, 1 and 2 are preface lines and verse k
// is entry k + 2, so it has to be loaded before those views run. goToReference makes the two
// selector choices from a typed reference.
constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";

bool isPlaceholder(std::u16string_view line) {
    return line == u"  ";
}

} // namespace

void ChapterReader::chapterSelected() {
    MainForm::ReaderScope scope(f_);
    f_.reader().closeAll();
    f_.setFocus(FocusTarget::SearchBox);
    loadChapter(chapterStem(f_.chapterSelector.text()));
}

void ChapterReader::loadChapter(const std::u16string& chapter) {
    f_.progressDone.setCaption(u"0");
    f_.verseSelector.clear();
    LineList& list = f_.lineLists().chapterLines();
    ListStore store(list);
    const ChapterReport report =
        f_.translation().readChapter(f_.reader(), chapter, store, [this] { f_.yield(); });
    if (report.opened != OpenResult::Ok)
        f_.pane.setText(u"");
    if (report.ok())
        f_.clearReadProblem();
    else
        f_.reportReadProblem(report.text());

    (void)f_.verseSelector.addItem(std::u16string(texts::kWhole));
    // The title and two preface lines are not verses: 10 lines give 7 entries. With fewer than
    // three lines n is negative and only the whole-chapter entry is added.
    const int16_t n = static_cast<int16_t>(list.count() - 3);
    for (int16_t k = 1; k <= n; ++k)
        (void)f_.verseSelector.addItem(decimalText(k) + std::u16string(texts::kVerseSuffix));
    f_.verseSelector.setSelectedIndex(0);
}

void ChapterReader::verseSelected() {
    MainForm::ReaderScope scope(f_);
    f_.reader().closeAll();
    f_.setFocus(FocusTarget::SearchBox);
    // The chapter selector's entry 0 is built from the list even when shown whole; for the other
    // chapters the whole text comes from the file.
    if (f_.chapterSelector.selectedIndex() == 0)
        showSelection();
    else if (f_.verseSelector.text() == texts::kWhole)
        directFileView();
    else
        showSelection();
}

void ChapterReader::directFileView() {
    const Translation& t = f_.translation();
    const std::u16string stem = chapterStem(f_.chapterSelector.text());
    // The pane ends up replaced or empty either way; emptied first, the old text is not held
    // beside the new one. Nothing yields in between, so nothing shows the empty pane.
    f_.pane.setText(u"");
    const OpenFolder folder = t.openFolder();
    ChapterReport report;
    report.path = t.chapterPath(stem);
    report.opened = f_.pane.loadFile(folder, Translation::chapterFileName(stem));
    if (report.opened == OpenResult::Unreadable)
        report.fault = unreadableReason(folder, Translation::chapterFileName(stem));
    if (report.opened != OpenResult::Ok)
        f_.reportReadProblem(report.text());
}

void ChapterReader::showSelection() {
    // The selectors stay off while the view is built, since builtChapterView yields midway;
    // goToReference takes a disabled chapter selector as busy.
    f_.chapterSelector.setEnabled(false);
    f_.verseSelector.setEnabled(false);
    f_.progressFill.reset();
    if (f_.verseSelector.text() != texts::kWhole)
        singleVerseView();
    else
        builtChapterView();
    f_.progressFill.fill();
    f_.chapterSelector.setEnabled(true);
    f_.verseSelector.setEnabled(true);
}

void ChapterReader::singleVerseView() {
    f_.nextButton.setEnabled(true);
    f_.previousButton.setEnabled(true);
    LineList& list = f_.lineLists().chapterLines();
    list.setPosition(0);
    f_.pane.setText(std::u16string(list.currentText()) + std::u16string(kLineBreaks));
    // A verse number out of the list's range shows nothing rather than another line.
    auto v = toInt16(leadingNumber(f_.verseSelector.text()) + 2);
    // Verse 5 is entry 7. If the number does not fit int16_t or the list has no such entry, only
    // the title stays in the pane.
    if (v && list.setPosition(*v))
        f_.pane.append(list.currentText());
}

void ChapterReader::builtChapterView() {
    f_.nextButton.setEnabled(false);
    f_.previousButton.setEnabled(false);
    LineList& list = f_.lineLists().chapterLines();
    const int16_t n = list.count();
    f_.progressTotal.setCaption(decimalText(n));
    const double total = leadingNumber(f_.progressTotal.caption());
    if (total < 1) {
        // Nothing was retained: an empty pane, and the bar ends full as after any view.
        f_.pane.setText(u"");
        return;
    }
    // Whole division drops the rest: 289 lines give 6 a step and 1734 in all, so showSelection's
    // fill() completes the bar.
    const auto step = static_cast<int16_t>(1920 / static_cast<int>(total));
    for (int16_t i = 0; i < n; ++i) {
        f_.yield();
        f_.progressDone.setCaption(decimalText(i + 1));
        f_.progressFill.advance(step);
        if (i == 0) {
            list.setPosition(0);
            f_.pane.setText(std::u16string(list.currentText()));
            // Each line comes with two line breaks, so the text never has to move to grow.
            f_.pane.reserve(list.units() + 4 * static_cast<size_t>(n));
            continue;
        }
        list.setPosition(i);
        f_.yield();
        const std::u16string_view line = list.at(i);
        // Tested after the progress has moved, so a placeholder counts as a step but adds no empty
        // gap to the text.
        if (isPlaceholder(line))
            continue;
        std::u16string addition(kLineBreaks);
        addition += line;
        f_.pane.append(addition);
    }
}

void ChapterReader::next() {
    ComboBox& c = f_.verseSelector;
    if (c.selectedIndex() != c.count() - 1)
        c.setSelectedIndex(static_cast<int16_t>(c.selectedIndex() + 1));
}

void ChapterReader::previous() {
    ComboBox& c = f_.verseSelector;
    // Entry 1 is the first verse, so going back stops there instead of reaching the whole-chapter
    // entry 0.
    if (c.selectedIndex() != 1 && c.selectedIndex() > 0)
        c.setSelectedIndex(static_cast<int16_t>(c.selectedIndex() - 1));
}

std::u16string goToReference(MainForm& form, std::u16string_view typed) {
    if (form.readerRunning() || !form.chapterSelector.enabled())
        return std::u16string(texts::kRefBusy);
    std::vector<std::u16string> index;
    // Copied in selector order, so range.chapter serves both as an index here and as the entry to
    // choose.
    for (int16_t i = 0; i < form.chapterSelector.count(); ++i)
        index.push_back(form.chapterSelector.item(i));
    const ReferenceReading r = readReference(typed, index);
    if (!r.range)
        return r.error;
    const VerseRange range = *r.range;
    const std::u16string& line = index[static_cast<size_t>(range.chapter)];
    if (range.last > 0) {
        // The chapter is read on its own first, so a verse past its end is refused before either
        // selector has moved.
        const Chapter chapter = readChapter(form.translation(), chapterStem(line));
        if (chapter.report.opened != OpenResult::Ok)
            return chapter.report.text();
        if (std::u16string problem = checkVerses(range, chapter.verseCount(), line);
            !problem.empty())
            return problem;
    }
    form.chooseChapter(range.chapter);
    // The chapter's own choice has shown it whole; the verse is a second choice.
    if (range.first > 0 && !form.ended() && range.first < form.verseSelector.count())
        form.chooseVerse(static_cast<int16_t>(range.first));
    return {};
}

} // namespace telvira
