// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces the Qt tests share: a catcher for the addresses the program opens, the wait for a
// main window to finish its start, and a short wait for queued events.
#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace telvira {

class MainForm;

// Set as the URL handler of a scheme, it keeps the addresses instead of starting a browser.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

// Starts the form, shows and activates its window and waits until the index is read and the
// first chapter shown; false after 20 s.
bool startAndWait(MainForm& form, QWidget& window);

// Lets queued events, timers and paints run for a while.
void settle(int ms = 20);

} // namespace telvira
