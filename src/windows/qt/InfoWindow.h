// The information window (Form5) on screen: a photograph; any key or a click ends the program.
#pragma once

#include "windows/qt/SideWidgets.h"

namespace telvira {

class Form1;

class InfoWindow : public SideWindowFrame {
    Q_OBJECT
public:
    InfoWindow(Form1& form, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Form1& form_;
    QLabel* picture_ = nullptr;
    bool pressed_ = false;
};

} // namespace telvira
