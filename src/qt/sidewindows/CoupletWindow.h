// SPDX-License-Identifier: GPL-3.0-or-later
// The couplet window (CoupletForm) on screen: the couplet in a box that never keeps the focus.
#pragma once

#include "qt/sidewindows/SideWidgets.h"

class QLineEdit;
class QPlainTextEdit;

namespace telvira {

class MainForm;

class CoupletWindow : public SideWindowFrame {
    Q_OBJECT
public:
    CoupletWindow(MainForm& form, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainForm& form_;
    QPlainTextEdit* coupletText_ = nullptr;
    QLineEdit* keyCatcher_ = nullptr;
    QWidget* pressedOn_ = nullptr;
};

} // namespace telvira
