// SPDX-License-Identifier: GPL-3.0-or-later
// Qt side of the platform seam.
#include "qt/mainwindow/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

#include <algorithm>

#include "core/text/DataFolder.h"

namespace telvira {

QtPlatform::QtPlatform(std::filesystem::path dataFolder) {
    if (!dataFolder.empty())
        givenDataFolder_ = std::move(dataFolder);
}

void QtPlatform::yield() {
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);
    ++yields_;
    // The search yields once per line and per coloured occurrence, about 100,000 times, and a
    // pass of the event loop costs far more than the work between two yields. So the loop runs
    // when a millisecond has passed since its last pass: nothing waits much longer than that,
    // and Qt 6 offers no cheaper test for pending input. Even the clock costs more than the
    // work between two yields that come thick and fast, so then it is read on every few only.
    if (sinceEvents_.isValid()) {
        if (clockSkipsLeft_ > 0) {
            --clockSkipsLeft_;
            return;
        }
        const qint64 now = sinceEvents_.nsecsElapsed();
        clockSkips_ = now - lastClockNs_ < kDenseYieldsNs
                          ? std::min(clockSkips_ * 2 + 1, kMostClockSkips)
                          : 0;
        clockSkipsLeft_ = clockSkips_;
        lastClockNs_ = now;
        if (now < std::max(holdNs_, kEventIntervalNs))
            return;
    }
    holdNs_ = 0;
    for (const auto& hook : hooks_)
        hook();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceEvents_.start();
    lastClockNs_ = 0;
}

void QtPlatform::endProgram() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

bool QtPlatform::openAddress(const std::u16string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address)));
}

void QtPlatform::copyToClipboard(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void QtPlatform::sendCtrlHome() {
    QWidget* target = QApplication::focusWidget();
    if (!target && keyWindow_)
        target = keyWindow_->focusWidget();
    if (!target)
        return;
    // Posted, not sent: the chord arrives after the handler that asked for it has finished.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Home, Qt::ControlModifier));
}

std::filesystem::path QtPlatform::programFolder() const {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
}

std::filesystem::path QtPlatform::dataFolder() const {
    const auto places = dataFolderPlaces();
    const auto found = firstFolder(places);
    return found.empty() ? places.front() : found;
}

std::vector<std::filesystem::path> QtPlatform::dataFolderPlaces() const {
    return telvira::dataFolderPlaces(givenDataFolder_, programFolder(),
                                     DataFolderEnvironment::current());
}

} // namespace telvira
