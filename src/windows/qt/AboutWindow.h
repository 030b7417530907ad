// The About window (Form3) on screen: product, version, logo, the maker's links and legal text.
#pragma once

#include "windows/qt/SideWidgets.h"

namespace telvira {

class Form1;

class AboutWindow : public SideWindowFrame {
    Q_OBJECT
public:
    AboutWindow(Form1& form, QWidget* parent);
    // Lets a test see the header panel's move requests without a window manager.
    void setMover(WindowMover mover) { drag_->setMover(std::move(mover)); }

private:
    Form1& form_;
    WindowDrag* drag_ = nullptr;
};

} // namespace telvira
