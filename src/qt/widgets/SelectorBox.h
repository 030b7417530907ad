// SPDX-License-Identifier: GPL-3.0-or-later
// A choose-only drop-down list drawn in the window's colours: a sunken box in slate blue with
// light text and a classic arrow button.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>

namespace telvira {

class SelectorBox : public QComboBox {
    Q_OBJECT

public:
    explicit SelectorBox(QWidget* parent = nullptr);

    // Width of the arrow button, that of a classic vertical scroll bar.
    static constexpr int kArrowWidth = 17;

    // The entry as the box shows it: cut with "…" where it is wider than the box, and then
    // whole in the tooltip.
    QString shownText() const;
    // An entry's tooltip in the open list: the whole entry where the list cuts it, else none.
    QVariant entryToolTip(const QString& entry) const;
    // While busy the list does not open and the pointer says why, so a choice that would be
    // dropped is never offered.
    void setBusy(bool on);
    bool busy() const { return busy_; }
    void showPopup() override;
    void hidePopup() override;
    // The choice being handled was made in the open list: it is open, or closed a moment
    // ago (its closing may run the event loop while it flashes the chosen entry, and a
    // choice is handled around it, sometimes twice).
    bool choiceFromList() const;
    // Tells a screen reader that the entry changed, also when it was set with signals blocked.
    void noteEntry();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The wheel changes the entry only while the box has the focus; otherwise it belongs to
    // whatever lies below.
    void wheelEvent(QWheelEvent* event) override;

private:
    QRect textField() const;
    void updateToolTips();

    bool busy_ = false;
    QElapsedTimer listClosed_;
    QString notedEntry_;
};

} // namespace telvira
