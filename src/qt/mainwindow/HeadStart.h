// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus the accessibility bridge asks for, connected on a thread of its own from the
// very start, before the application is made.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace telvira {

// Made before the application, from the program's arguments. The bridge's first question (at
// the first widget's first text) blocks until the session bus answers, and where no bus runs
// the library first starts one: some milliseconds that now pass while the application is made
// and the fonts are read. Nothing is started for a platform without the bridge, or when the
// environment names the accessibility bus itself. Waits for the thread when the application
// ends, or when destroyed.
class HeadStart {
public:
    explicit HeadStart(const std::vector<std::string>& args);
    ~HeadStart();
    HeadStart(const HeadStart&) = delete;
    HeadStart& operator=(const HeadStart&) = delete;

    // Whether the bridge of the platform these arguments and the environment choose asks the
    // session bus: the X11 and Wayland platforms do, offscreen and the others have no bridge.
    static bool bridgeAsksSessionBus(const std::vector<std::string>& args);

private:
    std::thread bus_;
};

} // namespace telvira
