// The credits window (Form4) on screen: five contributors, each with a role and a mail address.
#pragma once

#include "windows/qt/SideWidgets.h"

namespace telvira {

class Form1;

class CreditsWindow : public SideWindowFrame {
    Q_OBJECT
public:
    CreditsWindow(Form1& form, QWidget* parent);
    // Lets a test see the background's move requests without a window manager.
    void setMover(WindowMover mover) { drag_->setMover(std::move(mover)); }

private:
    Form1& form_;
    WindowDrag* drag_ = nullptr;
};

} // namespace telvira
