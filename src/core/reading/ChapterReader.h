// SPDX-License-Identifier: GPL-3.0-or-later
// Reading: the chapter loader (loadChapter), the verse reader (showSelection), next and previous.
#pragma once

#include <string>

namespace telvira {

class MainForm;

class ChapterReader {
public:
    explicit ChapterReader(MainForm& form) : f_(form) {}

    // Selection handlers of chapterSelector and verseSelector, and the click handlers of nextButton
    // and previousButton.
    void chapterSelected();
    void verseSelected();
    void next();
    void previous();

    void loadChapter(const std::u16string& chapter);
    void showSelection();

private:
    void singleVerseView();
    void builtChapterView();
    void directFileView();

    MainForm& f_;
};

} // namespace telvira
