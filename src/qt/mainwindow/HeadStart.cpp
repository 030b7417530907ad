// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus connected ahead of the application and its main window.
#include "qt/mainwindow/HeadStart.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QString>
#include <QThread>

namespace telvira {

namespace {

std::thread* connecting = nullptr;

void joinBus() {
    if (connecting && connecting->joinable())
        connecting->join();
}

} // namespace

bool HeadStart::bridgeAsksSessionBus(const std::vector<std::string>& args) {
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        return false;
    // The platform named by -platform, else by the environment; none means X11 or Wayland.
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-platform" || args[i] == "--platform")
            platform = QString::fromStdString(args[i + 1]);
    return platform.isEmpty() || platform.contains(QLatin1String("xcb")) ||
           platform.contains(QLatin1String("wayland"));
}

HeadStart::HeadStart(const std::vector<std::string>& args) {
    if (!bridgeAsksSessionBus(args))
        return;
    // Qt takes the first thread that asks for its thread data for its main thread: this one
    // asks before the bus thread exists.
    (void)QThread::currentThread();
    bus_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
    connecting = &bus_;
    // Joined as the application ends, before the bus's own teardown.
    qAddPostRoutine(joinBus);
}

HeadStart::~HeadStart() {
    joinBus();
    connecting = nullptr;
}

} // namespace telvira
