// SPDX-License-Identifier: GPL-3.0-or-later
// The About window (AboutForm) on screen: product, version, logo, the maker's links and legal text.
#pragma once

#include "qt/sidewindows/SideWidgets.h"

namespace telvira {

class MainForm;

class AboutWindow : public SideWindowFrame {
    Q_OBJECT
public:
    AboutWindow(MainForm& form, QWidget* parent);
    // Lets a test see the header panel's move requests without a window manager.
    void setMover(WindowMover mover) { drag_->setMover(std::move(mover)); }

private:
    MainForm& form_;
    WindowDrag* drag_ = nullptr;
};

} // namespace telvira
