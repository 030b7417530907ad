// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up work the window waits for, begun before the window is built: the session bus the
// accessibility bridge asks for, and the window's typefaces.
#pragma once

#include <thread>

namespace telvira {

// Made once the application exists and before the main window. The bridge's first question
// (at the first widget's first text) blocks until the session bus answers, which, with no bus
// running, first starts one; a thread of its own connects meanwhile, and this thread reads
// the font database and loads the window's faces. Waits for that thread when destroyed.
class HeadStart {
public:
    HeadStart();
    ~HeadStart();
    HeadStart(const HeadStart&) = delete;
    HeadStart& operator=(const HeadStart&) = delete;

private:
    std::thread bus_;
};

} // namespace telvira
