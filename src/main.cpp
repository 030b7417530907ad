// telvira: the reader's window program.
#include <QApplication>
#include <QIcon>
#include <QStringList>

#include "core/events/EventTable.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/sidewindows/SideWindowsView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    telvira::QtPlatform platform;
    telvira::MainForm form(platform);
    telvira::EventTable events(form);
    telvira::MainWindow window(form, platform);
    telvira::attachSideWindows(form, &window);
    QApplication::setWindowIcon(window.windowIcon());

    // The argument text as the desktop hands it over: the words after the program's name.
    QStringList words = QCoreApplication::arguments();
    if (!words.isEmpty())
        words.removeFirst();
    const bool informationOnly = form.initialize(words.join(QLatin1Char(' ')).toStdU16String());
    if (!informationOnly) {
        window.show();
        // Without a window manager nothing activates a new window, and start-up waits for it.
        window.activateWindow();
    }
    if (form.ended())
        return 0;
    return QApplication::exec();
}
