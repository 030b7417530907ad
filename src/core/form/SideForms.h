// SPDX-License-Identifier: GPL-3.0-or-later
// Models of the side windows: couplet (CoupletForm), About (AboutForm), credits (CreditsForm),
// information (InfoForm).
#pragma once

#include "core/form/Observers.h"

namespace telvira {

class MainForm;

// A window that is created at its first showing, then only hidden and shown until unloaded.
class SideWindow {
public:
    explicit SideWindow(MainForm& owner) : owner_(owner) {}
    virtual ~SideWindow() = default;

    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    void show();
    void hide();
    void unload();

    Observers<> changed;
    // show() on a window that is already shown: the view brings it to the front.
    Observers<> shownAgain;

protected:
    MainForm& owner_;

private:
    bool loaded_ = false;
    bool visible_ = false;
};

// Couplet window: its visible text box hands the focus on to a hidden one, so any key lands
// there and closes the window.
class CoupletForm : public SideWindow {
public:
    enum class Focus { None, CoupletText, KeyCatcher };
    using SideWindow::SideWindow;

    Focus focus() const { return focus_; }
    void coupletTextGotFocus();
    void clickBackground();
    void clickCoupletText();
    void keyDownKeyCatcher();

private:
    Focus focus_ = Focus::None;
};

class AboutForm : public SideWindow {
public:
    using SideWindow::SideWindow;

    void clickCreditsButton(); // on to the credits window
    void clickProductLink();   // product page
    void clickHomeLink();      // home page
    void clickCloseButton();
};

class CreditsForm : public SideWindow {
public:
    using SideWindow::SideWindow;
    void clickCloseButton();
};

class InfoForm : public SideWindow {
public:
    using SideWindow::SideWindow;
    // Any key or a click on the picture hides the window and ends the program.
    void keyDown();
    void clickPhoto();
};

} // namespace telvira
