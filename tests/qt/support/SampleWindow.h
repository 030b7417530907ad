// SPDX-License-Identifier: GPL-3.0-or-later
// The main window over the bundled sample data with the real Qt platform, as the Qt tests start
// it; header only, since the sample data's path is each test program's own setting.
#pragma once

#include "core/events/EventTable.h"
#include "core/form/MainForm.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"

namespace telvira {

struct SampleWindow {
    QtPlatform platform{TELVIRA_SAMPLE_DATA};
    MainForm form{platform};
    EventTable events{form};
    MainWindow window{form, platform};
};

} // namespace telvira
