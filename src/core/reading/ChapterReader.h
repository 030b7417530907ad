// SPDX-License-Identifier: GPL-3.0-or-later
// Reading: the chapter loader (loadChapter), the verse reader (showSelection), next and previous.
#pragma once

#include <string>
#include <string_view>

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

// The go-to box's Enter: chooses the chapter and then the range's first verse, as the user
// would in the two selectors. Returns what to say when the reference leads nowhere, and then
// nothing has changed; also while a reader runs, when the selectors take no choice.
std::u16string goToReference(MainForm& form, std::u16string_view typed);

} // namespace telvira
