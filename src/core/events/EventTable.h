// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's event table: wires each control's event to its handler in the reading and
// search logic. It sits on top of the core, so the form model knows neither of them.
#pragma once

#include "core/form/MainForm.h"
#include "core/reading/ChapterReader.h"
#include "core/search/MatchHighlighter.h"
#include "core/search/VerseSearch.h"

namespace telvira {

class EventTable {
public:
    explicit EventTable(MainForm& form);
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    ChapterReader& chapterReader() { return chapterReader_; }
    VerseSearch& verseSearch() { return verseSearch_; }
    MatchHighlighter& highlighter() { return highlighter_; }

private:
    MainForm& form_;
    ChapterReader chapterReader_;
    VerseSearch verseSearch_;
    MatchHighlighter highlighter_;
};

} // namespace telvira
