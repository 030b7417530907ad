// SPDX-License-Identifier: GPL-3.0-or-later
// The credits window (CreditsForm) on screen: five contributors, each with a role and a mail
// address.
#pragma once

#include "qt/sidewindows/SideWidgets.h"

namespace telvira {

class MainForm;

class CreditsWindow : public SideWindowFrame {
    Q_OBJECT
public:
    CreditsWindow(MainForm& form, QWidget* parent);
    // Lets a test see the background's move requests without a window manager.
    void setMover(WindowMover mover) { drag_->setMover(std::move(mover)); }

private:
    MainForm& form_;
    WindowDrag* drag_ = nullptr;
};

} // namespace telvira
