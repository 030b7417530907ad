// SPDX-License-Identifier: GPL-3.0-or-later
// The information window (InfoForm) on screen: a photograph; any key or a click ends the program.
#pragma once

#include "qt/sidewindows/SideWidgets.h"

namespace telvira {

class MainForm;

class InfoWindow : public SideWindowFrame {
    Q_OBJECT
public:
    InfoWindow(MainForm& form, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MainForm& form_;
    QLabel* picture_ = nullptr;
    bool pressed_ = false;
};

} // namespace telvira
