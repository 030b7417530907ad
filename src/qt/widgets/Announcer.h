// SPDX-License-Identifier: GPL-3.0-or-later
// Says a short text to a screen reader without moving the focus: a notification that shows
// itself for each announcement and draws nothing.
#pragma once

#include <QString>
#include <QWidget>

namespace telvira {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Every call is said, the same text again too; an empty text says nothing.
    void announce(const QString& text);
    QString lastText() const { return accessibleName(); }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace telvira
