// telvira: the reader's window program.
#include <QApplication>
#include <QIcon>
#include <QStringList>

#include "app/Form1.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "windows/qt/SideWindowsView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    telvira::QtPlatform platform;
    telvira::Form1 form(platform);
    telvira::MainWindow window(form, platform);
    telvira::attachSideWindows(form, &window);
    QApplication::setWindowIcon(window.windowIcon());

    // The argument text as the desktop hands it over: the words after the program's name.
    QStringList words = QCoreApplication::arguments();
    if (!words.isEmpty())
        words.removeFirst();
    const bool informationOnly = form.Initialize(words.join(QLatin1Char(' ')).toStdU16String());
    if (!informationOnly) {
        window.show();
        // Without a window manager nothing activates a new window, and start-up waits for it.
        window.activateWindow();
    }
    if (form.ended())
        return 0;
    return QApplication::exec();
}
