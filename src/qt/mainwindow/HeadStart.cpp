// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus connected and the typefaces loaded ahead of the main window.
#include "qt/mainwindow/HeadStart.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include "qt/widgets/Fonts.h"

namespace telvira {

namespace {

// The platforms whose accessibility bridge asks the session bus for its own bus, unless the
// environment names that bus.
bool bridgeUsesSessionBus() {
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

} // namespace

HeadStart::HeadStart() {
    if (bridgeUsesSessionBus())
        bus_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
    fonts::loadWindowFaces();
}

HeadStart::~HeadStart() {
    if (bus_.joinable())
        bus_.join();
}

} // namespace telvira
