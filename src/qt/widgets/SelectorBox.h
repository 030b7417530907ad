// A choose-only drop-down list drawn in the window's colours: a sunken box in slate blue with
// light text and a classic arrow button.
#pragma once

#include <QComboBox>

namespace telvira {

class SelectorBox : public QComboBox {
    Q_OBJECT

public:
    explicit SelectorBox(QWidget* parent = nullptr);

    // Width of the arrow button, that of a classic vertical scroll bar.
    static constexpr int kArrowWidth = 17;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace telvira
