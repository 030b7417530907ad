// Chapter loader and verse reader.
#include "reading/Class1.h"

#include "app/Form1.h"
#include "app/Texts.h"
#include "store/ChapterNumber.h"

namespace telvira {
namespace {

// Loads the chosen chapter's lines into List1, fills Combo2 from their count and shows a verse or
// the whole chapter in the pane. chapterSelected loads through yukle, and verseSelected then picks
// the view. Oku and its two views read List1 alone, so yukle must have run for the chapter first,
// while directFileView goes back to the file. List positions carry the meaning: the title stands
// at 0 and verse k at k + 2.
constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";

bool isPlaceholder(const std::u16string& line) {
    return line == u"  ";
}

// For use after a failed open only: every result but Missing, Ok included, gives the unreadable
// text.
std::u16string_view openProblem(OpenResult r) {
    return r == OpenResult::Missing ? texts::kNoChapterFile : texts::kChapterUnreadable;
}

} // namespace

void Class1::Kapat() {
    f_.Kapat();
}

void Class1::chapterSelected() {
    Form1::ReaderScope scope(f_);
    f_.reader().closeAll();
    f_.SetFocus(FocusTarget::Text1);
    yukle(chapterStem(f_.Combo1.text()));
}

// The list and Combo2 are emptied before the file is opened, so a failed open leaves no verses of
// the previous chapter to choose.
void Class1::yukle(const std::u16string& Dosya) {
    f_.yuklenen.setCaption(u"0");
    f_.Combo2.clear();
    LineList& list = f_.ram().List1();
    list.clear();

    const auto path = f_.data().chapterPath(Dosya);
    SharedReader& reader = f_.reader();
    OpenResult opened = reader.open(path);
    if (opened != OpenResult::Ok) {
        f_.reportReadProblem(openProblem(opened), path);
        f_.text.setText(u"");
    } else {
        bool truncated = false;
        while (!reader.atEnd()) {
            f_.yield();
            std::u16string line = reader.readLine();
            // Empty lines take no position in the list. A line of two spaces is not empty, so it
            // keeps its place and the verses after it keep their numbers.
            if (line.empty())
                continue;
            // A full list ends the reading, but the lines already in it stay and can be shown.
            if (!list.append(std::move(line))) {
                truncated = true;
                break;
            }
        }
        reader.closeAll();
        if (truncated)
            f_.reportReadProblem(texts::kChapterTooLong, path);
        else
            f_.clearReadProblem();
    }

    (void)f_.Combo2.addItem(std::u16string(texts::kTamami));
    // The first three lines are not numbered as verses: 10 lines give the entries 1 to 7. With
    // three lines or fewer the loop adds none.
    const int16_t n = static_cast<int16_t>(list.count() - 3);
    for (int16_t k = 1; k <= n; ++k)
        (void)f_.Combo2.addItem(decimalText(k) + std::u16string(texts::kAyet));
    f_.Combo2.setSelectedIndex(0);
}

void Class1::verseSelected() {
    Form1::ReaderScope scope(f_);
    f_.reader().closeAll();
    f_.SetFocus(FocusTarget::Text1);
    // The first entry of Combo1 goes through Oku even for the whole chapter; the other chapters
    // show the file itself.
    if (f_.Combo1.selectedIndex() == 0)
        Oku();
    else if (f_.Combo2.text() == texts::kTamami)
        directFileView();
    else
        Oku();
}

void Class1::directFileView() {
    const auto path = f_.data().chapterPath(chapterStem(f_.Combo1.text()));
    OpenResult loaded = f_.text.LoadFile(path);
    if (loaded != OpenResult::Ok) {
        // Without this the text of the last view would stay in the pane beside the report.
        f_.text.setText(u"");
        f_.reportReadProblem(openProblem(loaded), path);
    }
}

void Class1::Oku() {
    // builtChapterView yields while it walks List1, and a new choice made then could refill the
    // list under it, so both selectors are shut until the view is done.
    f_.Combo1.setEnabled(false);
    f_.Combo2.setEnabled(false);
    f_.Label2.reset();
    if (f_.Combo2.text() != texts::kTamami)
        singleVerseView();
    else
        builtChapterView();
    f_.Label2.fill();
    f_.Combo1.setEnabled(true);
    f_.Combo2.setEnabled(true);
}

void Class1::singleVerseView() {
    f_.cmd5.setEnabled(true);
    f_.cmd6.setEnabled(true);
    LineList& list = f_.ram().List1();
    list.setPosition(0);
    f_.text.setText(list.currentText() + std::u16string(kLineBreaks));
    // A verse number out of the list's range shows nothing rather than another line.
    auto v = toInt16(leadingNumber(f_.Combo2.text()) + 2);
    // Verse 7 asks for position 9, the last of 10 lines.
    if (v && list.setPosition(*v))
        f_.text.append(list.currentText());
}

void Class1::builtChapterView() {
    f_.cmd5.setEnabled(false);
    f_.cmd6.setEnabled(false);
    LineList& list = f_.ram().List1();
    const int16_t n = list.count();
    f_.toplam.setCaption(decimalText(n));
    const double total = leadingNumber(f_.toplam.caption());
    if (total < 1) {
        // Nothing was retained: an empty pane, and the bar ends full as after any view.
        f_.text.setText(u"");
        return;
    }
    // The early return above keeps the divisor at 1 or more. The division drops the remainder: 300
    // lines give steps of 6, which add up to 1800 of 1920, and Oku's fill() closes the gap.
    const auto step = static_cast<int16_t>(1920 / static_cast<int>(total));
    for (int16_t i = 0; i < n; ++i) {
        f_.yield();
        f_.yuklenen.setCaption(decimalText(i + 1));
        f_.Label2.advance(step);
        if (i == 0) {
            list.setPosition(0);
            f_.text.setText(list.currentText());
            continue;
        }
        list.setPosition(i);
        f_.yield();
        // The reference is taken after the last yield of this round and used up before the next
        // one.
        const std::u16string& line = list.at(i);
        if (isPlaceholder(line))
            continue;
        std::u16string addition(kLineBreaks);
        addition += line;
        f_.text.append(addition);
    }
}

void Class1::next() {
    ComboBox& c = f_.Combo2;
    if (c.selectedIndex() != c.count() - 1)
        c.setSelectedIndex(static_cast<int16_t>(c.selectedIndex() + 1));
}

void Class1::previous() {
    ComboBox& c = f_.Combo2;
    // Stops at entry 1, the first verse, so stepping back never lands on the whole-chapter entry
    // at 0.
    if (c.selectedIndex() != 1 && c.selectedIndex() > 0)
        c.setSelectedIndex(static_cast<int16_t>(c.selectedIndex() - 1));
}

} // namespace telvira
