// SPDX-License-Identifier: GPL-3.0-or-later
// Says a short text to a screen reader without moving the focus: a notification that shows
// itself for each announcement and draws nothing.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace telvira {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Every call is said, the same text again too; an empty text says nothing.
    void announce(const QString& text);
    // Said a moment later, once a reader has taken in the window's own news: a list that just
    // closed sends its closing, the window's activation and the list's changes at once, and a
    // reader drops what comes amid so many. A later text replaces one still waiting.
    void announceSoon(const QString& text);
    QString lastText() const { return accessibleName(); }

    static constexpr int kSoonMs = 300;

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QString waiting_;
    QTimer soon_;
};

} // namespace telvira
