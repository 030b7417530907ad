// SPDX-License-Identifier: GPL-3.0-or-later
// The head start connects the session bus only where the accessibility bridge will ask for it:
// on the X11 and Wayland platforms, chosen by -platform or the environment, and not when the
// environment names the accessibility bus itself.
#include "qt/mainwindow/HeadStart.h"

#include <QtTest>

using namespace telvira;

// Checks a yes-or-no decision by table: each row fixes the platform variable, the command-line
// words and whether an accessibility bus address is set, next to the answer expected. The test
// function runs once per row, puts those values into the process environment, calls
// HeadStart::bridgeAsksSessionBus and resets both variables before comparing. The environment is
// shared by all rows, so what one row sets must not reach the next.
class HeadStartTest : public QObject {
    Q_OBJECT

private slots:
    void asksTheBusOnlyForAPlatformWithTheBridge_data();
    void asksTheBusOnlyForAPlatformWithTheBridge();
};

void HeadStartTest::asksTheBusOnlyForAPlatformWithTheBridge_data() {
    QTest::addColumn<QString>("environment"); // QT_QPA_PLATFORM, empty for unset
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("atSpiAddress");
    QTest::addColumn<bool>("asks");
    const QStringList none;
    QTest::newRow("default platform") << QString() << none << false << true;
    QTest::newRow("xcb") << QStringLiteral("xcb") << none << false << true;
    QTest::newRow("wayland first") << QStringLiteral("wayland;xcb") << none << false << true;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << none << false << false;
    // The option outranks the variable and is found behind other words: xcb in the environment
    // alone gives true, the last two words turn it to false.
    QTest::newRow("-platform over the environment")
        << QStringLiteral("xcb") << QStringList{"--data", "d", "-platform", "offscreen"} << false
        << false;
    QTest::newRow("--platform xcb")
        << QStringLiteral("offscreen") << QStringList{"--platform", "xcb"} << false << true;
    QTest::newRow("-platform without a name")
        << QString() << QStringList{"-platform"} << false << true;
    QTest::newRow("accessibility bus given") << QStringLiteral("xcb") << none << true << false;
}

void HeadStartTest::asksTheBusOnlyForAPlatformWithTheBridge() {
    QFETCH(QString, environment);
    QFETCH(QStringList, args);
    QFETCH(bool, atSpiAddress);
    QFETCH(bool, asks);
    const QByteArray keptPlatform = qgetenv("QT_QPA_PLATFORM");
    if (environment.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", environment.toUtf8());
    if (atSpiAddress)
        qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent");
    std::vector<std::string> words;
    for (const QString& a : args)
        words.push_back(a.toStdString());
    const bool answer = HeadStart::bridgeAsksSessionBus(words);
    qputenv("QT_QPA_PLATFORM", keptPlatform);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    // Compared last, since a failing QCOMPARE returns from the function at once and would skip the
    // two environment calls above.
    QCOMPARE(answer, asks);
}

QTEST_GUILESS_MAIN(HeadStartTest)
#include "test_head_start.moc"
