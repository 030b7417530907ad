// Models of the side windows: couplet (Form2), About (Form3), credits (Form4), information (Form5).
#pragma once

#include "app/Observers.h"

namespace telvira {

class Form1;

// A window that is created at its first showing, then only hidden and shown until unloaded.
class SideWindow {
public:
    explicit SideWindow(Form1& owner) : owner_(owner) {}
    virtual ~SideWindow() = default;

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    void Show();
    void Hide();
    void Unload();

    Observers<> changed;

protected:
    Form1& owner_;

private:
    bool loaded_ = false;
    bool visible_ = false;
};

// Couplet window: its visible text box hands the focus on to a hidden one, so any key lands
// there and closes the window.
class Form2 : public SideWindow {
public:
    enum class Focus { None, Text1, Text2 };
    using SideWindow::SideWindow;

    Focus focus() const { return focus_; }
    void Text1GotFocus();
    void clickBackground();
    void clickText1();
    void keyDownText2();

private:
    Focus focus_ = Focus::None;
};

class Form3 : public SideWindow {
public:
    using SideWindow::SideWindow;

    void clickHakkinda(); // on to the credits window
    void clickLabel4();   // product page
    void clickLabel6();   // home page
    void clickCloseButton();
};

class Form4 : public SideWindow {
public:
    using SideWindow::SideWindow;
    void clickCloseButton();
};

class Form5 : public SideWindow {
public:
    using SideWindow::SideWindow;
    // Any key or a click on the picture hides the window and ends the program.
    void keyDown();
    void clickPicture1();
};

} // namespace telvira
