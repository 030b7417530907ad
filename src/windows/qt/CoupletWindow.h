// The couplet window (Form2) on screen: the couplet in a box that never keeps the focus.
#pragma once

#include "windows/qt/SideWidgets.h"

class QLineEdit;
class QPlainTextEdit;

namespace telvira {

class Form1;

class CoupletWindow : public SideWindowFrame {
    Q_OBJECT
public:
    CoupletWindow(Form1& form, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& form_;
    QPlainTextEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QWidget* pressedOn_ = nullptr;
};

} // namespace telvira
