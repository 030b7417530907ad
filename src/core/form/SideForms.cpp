// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/SideForms.h"

#include "core/form/MainForm.h"
#include "core/form/Settings.h"

namespace telvira {

void SideWindow::show() {
    // A window already on screen reports through shownAgain alone; changed is kept for real
    // changes of state.
    if (loaded_ && visible_) {
        shownAgain.notify();
        return;
    }
    loaded_ = true;
    visible_ = true;
    changed.notify();
}

void SideWindow::hide() {
    if (!visible_)
        return;
    // The window stays loaded, unlike after unload(), which clears both flags so that a visible
    // window is always a loaded one.
    visible_ = false;
    changed.notify();
}

void SideWindow::unload() {
    if (!loaded_)
        return;
    loaded_ = false;
    visible_ = false;
    changed.notify();
}

void CoupletForm::coupletTextGotFocus() {
    // The text never keeps the focus: it passes to the key catcher, whose key handler hides the
    // window.
    focus_ = Focus::KeyCatcher;
}
void CoupletForm::clickBackground() {
    hide();
}
void CoupletForm::clickCoupletText() {
    hide();
}
void CoupletForm::keyDownKeyCatcher() {
    hide();
}

void AboutForm::clickCreditsButton() {
    owner_.creditsForm.show();
    hide();
}

void AboutForm::clickProductLink() {
    owner_.openAddress(std::u16string(settings::kProductPage));
}

void AboutForm::clickHomeLink() {
    owner_.openAddress(std::u16string(settings::kHomePage) + u"/");
}

void AboutForm::clickCloseButton() {
    hide();
}

void CreditsForm::clickCloseButton() {
    hide();
}

void InfoForm::keyDown() {
    // Hidden first, so the listeners of changed have run before quit() begins.
    hide();
    owner_.quit();
}

void InfoForm::clickPhoto() {
    hide();
    owner_.quit();
}

} // namespace telvira
