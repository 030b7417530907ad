// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/form/MainForm.h"

namespace telvira {

// Starts a form with its window and waits by running the Qt event loop, so events are still
// handled meanwhile. The 20 s limit covers only the wait for reading, after the window is active.
bool startAndWait(MainForm& form, QWidget& window) {
    form.initialize(u"");
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!(form.indexRead() && !form.readerRunning() && form.verseSelector.count() > 0)) {
        if (waited.elapsed() > 20000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The timer ends this local loop.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace telvira
