// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt platform's yield: the event loop, with the hooks before it, at least once a
// millisecond, and not at all while a hold lasts.
#include "qt/mainwindow/QtPlatform.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace telvira;

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void yieldHandlesWhatWaitsOnceAMillisecondHasPassed();
    void aHoldKeepsTheLoopStillUntilItEnds();
};

void QtPlatformTest::yieldHandlesWhatWaitsOnceAMillisecondHasPassed() {
    QtPlatform platform;
    int hooks = 0, handled = 0;
    platform.addYieldHook([&] { ++hooks; });
    QObject context;
    QTimer::singleShot(0, &context, [&] { ++handled; });
    platform.yield(); // the first yield always runs the loop
    QCOMPARE(handled, 1);

    for (int round = 0; round < 3; ++round) {
        QTimer::singleShot(0, &context, [&] { ++handled; });
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < 1'200'000)
            ; // the work of a loop between two yields
        platform.yield();
        QCOMPARE(handled, 2 + round);
    }
    QCOMPARE(hooks, 4); // before each pass of the loop
    for (int i = 0; i < 1000; ++i)
        platform.yield();
    QCOMPARE(platform.yields(), 1004LL);
}

void QtPlatformTest::aHoldKeepsTheLoopStillUntilItEnds() {
    QtPlatform platform;
    int handled = 0;
    QObject context;
    QTimer::singleShot(0, &context, [&] { ++handled; });
    platform.holdEventsFor(3'600'000'000'000); // an hour: nothing here outlasts it
    for (int i = 0; i < 100; ++i)
        platform.yield();
    QCOMPARE(handled, 0);

    platform.holdEventsFor(2'000'000);
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < 2'500'000)
        ;
    platform.yield();
    QCOMPARE(handled, 1);
    // Once the loop has run the hold is over: the millisecond rule is back.
    QTimer::singleShot(0, &context, [&] { ++handled; });
    t.start();
    while (t.nsecsElapsed() < 1'200'000)
        ;
    platform.yield();
    QCOMPARE(handled, 2);
}

QTEST_MAIN(QtPlatformTest)
#include "test_qt_platform.moc"
