// SPDX-License-Identifier: GPL-3.0-or-later
// The core's window-system seam on Qt: yields run the event queue, the end quits the application.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/form/Platform.h"

namespace telvira {

class QtPlatform : public Platform {
public:
    // A given data folder (the --data option) is the only place read; an empty one means the
    // usual places, beside the program first.
    explicit QtPlatform(std::filesystem::path dataFolder = {});

    // Once the event loop has not run for a millisecond: the hooks, then the pending events.
    void yield() override;
    void endProgram() override;
    bool openAddress(const std::u16string& address) override;
    void sendCtrlHome() override;
    void copyToClipboard(const std::u16string& text) override;
    std::filesystem::path programFolder() const override;
    std::filesystem::path dataFolder() const override;
    std::vector<std::filesystem::path> dataFolderPlaces() const override;

    // Runs before a yield lets the event loop run, so a view can put buffered work on screen
    // in time for the repaint that follows.
    void addYieldHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
    // How many yields are running, innermost included.
    int yieldDepth() const { return depth_; }
    // Every yield so far, whether or not it ran the event loop.
    long long yields() const { return yields_; }
    // Whose focused control gets Ctrl+Home when no widget has the application's focus, as
    // when the window is not the active one.
    void setKeyTarget(QWidget* window) { keyWindow_ = window; }
    // The next yields leave the event loop alone until this much time has passed, so a window
    // filled in that time is painted once, whole.
    void holdEventsFor(qint64 ns) {
        holdNs_ = ns;
        sinceEvents_.start();
        lastClockNs_ = 0;
        clockSkipsLeft_ = 0;
    }

private:
    std::optional<std::filesystem::path> givenDataFolder_;
    std::vector<std::function<void()>> hooks_;
    QPointer<QWidget> keyWindow_;
    int depth_ = 0;
    long long yields_ = 0;
    static constexpr qint64 kEventIntervalNs = 1'000'000;
    qint64 holdNs_ = 0;
    // Yields this close together let the next ones skip the clock, up to this many.
    static constexpr qint64 kDenseYieldsNs = 20'000;
    static constexpr int kMostClockSkips = 15;
    int clockSkips_ = 0;
    int clockSkipsLeft_ = 0;
    qint64 lastClockNs_ = 0;    // since sinceEvents_ started
    QElapsedTimer sinceEvents_; // since the event loop last ran inside a yield
};

} // namespace telvira
