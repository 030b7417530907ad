// Side window handlers.
#include "windows/SideWindows.h"

#include "app/Form1.h"
#include "app/Settings.h"

namespace telvira {

// Changes the window models in answer to clicks, keys and focus changes. Show, Hide and Unload
// return early when nothing would change, so observers hear of real changes only, and the flags
// are set before notify, so an observer reads the new state.
void SideWindow::Show() {
    if (loaded_ && visible_)
        return;
    loaded_ = true;
    visible_ = true;
    changed.notify();
}

void SideWindow::Hide() {
    if (!visible_)
        return;
    visible_ = false;
    changed.notify();
}

void SideWindow::Unload() {
    if (!loaded_)
        return;
    // Both flags fall together, since a visible window must also be loaded.
    loaded_ = false;
    visible_ = false;
    changed.notify();
}

void Form2::Text1GotFocus() {
    focus_ = Focus::Text2;
}
void Form2::clickBackground() {
    Hide();
}
void Form2::clickText1() {
    Hide();
}
void Form2::keyDownText2() {
    Hide();
}

void Form3::clickHakkinda() {
    owner_.form4.Show();
    Hide();
}

void Form3::clickLabel4() {
    owner_.openAddress(std::u16string(settings::kProductPage));
}

void Form3::clickLabel6() {
    owner_.openAddress(std::u16string(settings::kHomePage) + u"/");
}

void Form3::clickCloseButton() {
    Hide();
}

void Form4::clickCloseButton() {
    Hide();
}

void Form5::keyDown() {
    Hide();
    owner_.Kapat();
}

void Form5::clickPicture1() {
    Hide();
    owner_.Kapat();
}

} // namespace telvira
