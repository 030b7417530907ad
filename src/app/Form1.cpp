// Main window model: event table, first activation and Kapat.
#include "app/Form1.h"

#include "app/Settings.h"
#include "app/Texts.h"
#include "reading/Class1.h"
#include "search/Class2.h"
#include "search/Class3.h"
#include "search/SearchButton.h"

namespace telvira {

// Takes the main window's input and hands it to the logic. Nearly every event enters through
// guarded, which drops it once ended_ is set and catches ProgramEnded; button clicks then reach
// the lambdas from wireEvents, which create their helper classes on first use. Reading the index
// yields between lines, so other events can arrive in the middle of it, and readerRunning turns
// away those that would disturb the shared reader. Kapat leaves by throwing ProgramEnded, which
// unwinds to guarded.
Form1::Form1(Platform& platform) : platform_(platform), data_(platform.dataFolder()) {
    wireEvents();
}

Form1::~Form1() = default;

void Form1::wireEvents() {
    Combo1.onSelect = [this] { class1().chapterSelected(); };
    Combo2.onSelect = [this] { class1().verseSelected(); };
    cmd1.onClick = [this] { searchButtonClick(*this); };
    cmd2.onClick = [this] { form3.Show(); };
    cmd3.onClick = [this] { openAddress(std::u16string(settings::kHomePage)); };
    cmd4.onClick = [this] { class1().Kapat(); };
    cmd5.onClick = [this] { class1().next(); };
    cmd6.onClick = [this] { class1().previous(); };
    // Switches itself off, so one press of Image2 shows form2 once and not again at each interval.
    Timer1.onTick = [this] {
        form2.Show();
        Timer1.setEnabled(false);
    };
}

Ram& Form1::ram() {
    if (!ram_.loaded())
        ram_.load();
    return ram_;
}

Class1& Form1::class1() {
    if (!class1_)
        class1_ = std::make_unique<Class1>(*this);
    return *class1_;
}

Class2& Form1::class2() {
    if (!class2_)
        class2_ = std::make_unique<Class2>(*this);
    return *class2_;
}

Class3& Form1::class3() {
    if (!class3_)
        class3_ = std::make_unique<Class3>(*this);
    return *class3_;
}

// Only the exact text "info" selects information mode; anything else, the empty string included,
// makes the main window visible.
bool Form1::Initialize(const std::u16string& commandLine) {
    if (commandLine == u"info") {
        form5.Show();
        visible_ = false;
        return true;
    }
    visible_ = true;
    return false;
}

void Form1::Activate() {
    guarded([this] {
        if (!indexRead_)
            firstActivation();
    });
}

// The early returns leave indexRead_ set, so a missing folder or unreadable index is reported once
// and not tried again on the next activation.
void Form1::firstActivation() {
    // Marked first, so an activation arriving during the yields below does nothing.
    indexRead_ = true;
    // Counts this reader until the function is left by any path, including a ProgramEnded thrown
    // from yield.
    ReaderScope scope(*this);
    reader_.closeAll();

    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of throwing, so it is
    // reported like a missing folder.
    if (!std::filesystem::is_directory(data_.folder(), ec)) {
        reportReadProblem(texts::kNoDataFolder, data_.folder());
        return;
    }
    const auto indexPath = data_.indexPath();
    OpenResult opened = reader_.open(indexPath);
    if (opened != OpenResult::Ok) {
        reportReadProblem(opened == OpenResult::Missing ? texts::kNoIndexFile
                                                        : texts::kIndexUnreadable,
                          indexPath);
        return;
    }
    (void)Combo3.addItem(std::u16string(texts::kTamami));
    bool truncated = false;
    while (!reader_.atEnd()) {
        yield();
        std::u16string line = reader_.readLine();
        // Combo3 holds one entry more than Combo1, the kTamami line, so it fills first: with a
        // limit of 10, nine index lines would fit. The line just read is dropped, and truncated is
        // set only when such an extra line exists.
        if (Combo3.count() >= ComboBox::kMaxEntries) {
            truncated = true;
            break;
        }
        (void)Combo1.addItem(line);
        (void)Combo3.addItem(std::move(line));
    }
    reader_.closeAll();

    // Combo1 shows whether any line was read, since Combo3 already holds kTamami and must be
    // emptied here.
    if (Combo1.count() == 0) {
        Combo3.clear();
        reportReadProblem(texts::kIndexEmpty, indexPath);
        return;
    }
    Combo1.setSelectedIndex(0);
    Combo3.setSelectedIndex(0);
    if (truncated)
        reportReadProblem(texts::kIndexTooLong, indexPath);
}

void Form1::chooseCombo1(int16_t index) {
    guarded([&] {
        if (readerRunning() || !Combo1.enabled()) {
            Combo1.changed.notify(); // the view goes back to the kept selection
            return;
        }
        Combo1.choose(index);
    });
}

void Form1::chooseCombo2(int16_t index) {
    guarded([&] {
        if (readerRunning() || !Combo2.enabled()) {
            Combo2.changed.notify();
            return;
        }
        Combo2.choose(index);
    });
}

void Form1::chooseCombo3(int16_t index) {
    // Needs no readerRunning check like the other two selectors: wireEvents attaches no handler to
    // Combo3.
    guarded([&] { Combo3.choose(index); });
}

void Form1::click(PushButton& button) {
    guarded([&] {
        if (readerRunning()) {
            // A stop request stays live; a new search and verse steps wait for the reader.
            bool starts = &button == &cmd1 && button.caption() == texts::kAra;
            // The other buttons pass, so cmd4 can still end the program during a read.
            if (starts || &button == &cmd5 || &button == &cmd6)
                return;
        }
        button.click();
    });
}

void Form1::pressEnter() {
    for (PushButton* b : {&cmd1, &cmd2, &cmd3, &cmd4, &cmd5, &cmd6}) {
        if (b->isDefault()) {
            // Goes through click, so Enter obeys the same limits as the mouse while a reader runs.
            click(*b);
            return;
        }
    }
}

void Form1::typeText1(std::u16string value) {
    guarded([&] { Text1.setText(std::move(value)); });
}

void Form1::focusChanged(FocusTarget target) {
    guarded([&] { SetFocus(target); });
}

void Form1::clickLabel3() {
    guarded([this] { class1().Kapat(); });
}

void Form1::requestClose() {
    guarded([this] { class1().Kapat(); });
}

void Form1::pressImage2(int) {
    guarded([this] { Timer1.setEnabled(true); });
}

void Form1::releaseImage2(int) {
    guarded([this] { Timer1.setEnabled(false); });
}

void Form1::tickTimer1() {
    guarded([this] { Timer1.tick(); });
}

void Form1::SetFocus(FocusTarget target) {
    if (target == focus_)
        return;
    FocusTarget old = focus_;
    // Stored before the handlers run, so they and the observers already see the new target.
    focus_ = target;
    if (old == FocusTarget::Text1)
        Text1LostFocus();
    if (target == FocusTarget::Text1)
        Text1GotFocus();
    focusMoved.notify();
}

void Form1::Text1GotFocus() {
    cmd1.setDefault(true);
}
void Form1::Text1LostFocus() {
    cmd1.setDefault(false);
}

void Form1::yield() {
    if (ended_)
        throw ProgramEnded{};
    platform_.yield();
    // Checked again because Kapat may have run inside platform_.yield. The nested guarded
    // swallowed its exception there, so this throw is what stops the interrupted handler.
    if (ended_)
        throw ProgramEnded{};
}

void Form1::Kapat() {
    form2.Unload();
    form3.Unload();
    form4.Unload();
    form5.Unload();
    ram_.unload();
    visible_ = false;
    loaded_ = false;
    reader_.closeAll();
    ended_ = true;
    platform_.endProgram();
    // Never returns to its caller; it must run under guarded, or the exception escapes into the
    // window system's call.
    throw ProgramEnded{};
}

void Form1::reportReadProblem(std::u16string_view what, const std::filesystem::path& path) {
    lastProblem_ = std::u16string(what) + displayPath(path);
    Label7.setCaption(lastProblem_);
}

void Form1::clearReadProblem() {
    // Clears the label only while it still shows the stored report, so a newer message from
    // elsewhere stays.
    if (!lastProblem_.empty() && Label7.caption() == lastProblem_)
        Label7.setCaption(u"");
    lastProblem_.clear();
}

void Form1::openAddress(const std::u16string& address) {
    if (!platform_.openAddress(address))
        Label7.setCaption(std::u16string(texts::kWebFailed));
}

} // namespace telvira
