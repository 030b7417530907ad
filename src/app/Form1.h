// The main window's model: every control's state, the event table, start-up and the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Controls.h"
#include "app/Platform.h"
#include "app/ReadingPane.h"
#include "store/DataFolder.h"
#include "store/Ram.h"
#include "store/SharedReader.h"
#include "windows/SideWindows.h"

namespace telvira {

class Class1;
class Class2;
class Class3;

enum class FocusTarget { None, Text1, Combo1, Combo2, Combo3, Pane, Button, Other };

class Form1 {
public:
    explicit Form1(Platform& platform);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Controls, under the window's own names.
    ComboBox Combo1, Combo2, Combo3;
    TextBox Text1;
    ReadingPane text;
    PushButton cmd1{u"Ara"}, cmd2{u"Hakkında"}, cmd3{u"Web"}, cmd4{u"Kapat"};
    PushButton cmd5{u"  İleri >", false}, cmd6{u"< Geri  ", false};
    Label Label7, Label3, toplam, yuklenen;
    ProgressFill Label2;
    Visibility gizle;
    Timer Timer1{2000};
    Form2 form2{*this};
    Form3 form3{*this};
    Form4 form4{*this};
    Form5 form5{*this};

    // The window's tag: the search's stop flag.
    const std::u16string& Tag() const { return tag_; }
    void setTag(std::u16string t) { tag_ = std::move(t); }

    // --- Input from the window system. Each runs its handler to its end; after the program
    // has ended they do nothing.
    // Window initialization with the command line's argument text; true in information mode.
    bool Initialize(const std::u16string& commandLine);
    void Activate();
    void chooseCombo1(int16_t index);
    void chooseCombo2(int16_t index);
    void chooseCombo3(int16_t index);
    void click(PushButton& button);
    // Enter pressed in the window: clicks the default button, if there is one.
    void pressEnter();
    void typeText1(std::u16string text);
    // The user moved the focus (tab, click).
    void focusChanged(FocusTarget target);
    void clickLabel3();
    // The window system asks to close the main window (it has no close box of its own): the
    // program ends as by Kapat.
    void requestClose();
    void pressImage2(int button);
    void releaseImage2(int button);
    void tickTimer1();
    // Runs a side window's handler under the same rules as the main window's.
    template <class F> void sideWindowEvent(F&& handler) { guarded(handler); }

    // --- Used by the logic.
    Platform& platform() { return platform_; }
    SharedReader& reader() { return reader_; }
    const DataFolder& data() const { return data_; }
    Ram& ram(); // loads the hidden window on first use
    bool ramLoaded() const { return ram_.loaded(); }
    Class1& class1();
    Class2& class2();
    Class3& class3();

    FocusTarget focus() const { return focus_; }
    Observers<> focusMoved;
    void SetFocus(FocusTarget target);
    // Lets the window system run; throws ProgramEnded once the program has ended.
    void yield();
    void Kapat();
    bool ended() const { return ended_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool indexRead() const { return indexRead_; }

    // A reader (index reading, chapter load, whole-chapter view, search) is running. While one
    // runs, choices in the chapter and verse selectors, next/previous and a search start are
    // inert, so no reader takes the shared reader away from another.
    bool readerRunning() const { return readers_ > 0; }
    class ReaderScope {
    public:
        explicit ReaderScope(Form1& f) : f_(f) { ++f_.readers_; }
        ~ReaderScope() { --f_.readers_; }
        ReaderScope(const ReaderScope&) = delete;
        ReaderScope& operator=(const ReaderScope&) = delete;

    private:
        Form1& f_;
    };

    // Status-line reports of the readers; a later good read clears a stale one.
    void reportReadProblem(std::u16string_view what, const std::filesystem::path& path);
    void clearReadProblem();

    // Opens a web address; says so in the status line when it fails.
    void openAddress(const std::u16string& address);

private:
    template <class F> void guarded(F&& handler) {
        if (ended_)
            return;
        try {
            handler();
        } catch (const ProgramEnded&) {
        }
    }
    void firstActivation();
    void Text1GotFocus();
    void Text1LostFocus();
    void wireEvents();

    Platform& platform_;
    DataFolder data_;
    SharedReader reader_;
    Ram ram_;
    std::unique_ptr<Class1> class1_;
    std::unique_ptr<Class2> class2_;
    std::unique_ptr<Class3> class3_;
    std::u16string tag_;
    FocusTarget focus_ = FocusTarget::None;
    int readers_ = 0;
    bool indexRead_ = false;
    bool ended_ = false;
    bool visible_ = false;
    bool loaded_ = true;
    std::u16string lastProblem_;
};

} // namespace telvira
