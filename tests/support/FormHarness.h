// SPDX-License-Identifier: GPL-3.0-or-later
// A main window model over a temporary data folder and a scripted platform.
#pragma once

#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "TempDataFolder.h"
#include "core/events/EventTable.h"

namespace telvira::test {

struct FormHarness {
    TempDataFolder data;
    ScriptedPlatform platform{data.programFolder()};
    MainForm form{platform};
    EventTable events{form};

    // Initialization and the first activation, as the window system delivers them.
    void start() {
        form.initialize(u"");
        form.activate();
    }
    // Title, two preface lines and `verses` verse lines "k. ayet k metni".
    static std::vector<std::u16string> chapterLines(int n, int verses);
    void writeChapter(int n, int verses) { data.writeChapter(n, chapterLines(n, verses)); }
    // Index of chapters 1..count and a chapter file for each with 3 + (n % 5) verses.
    void writeSmallCorpus(int count = 114);
};

} // namespace telvira::test
