// Reading: the chapter loader (yukle), the verse reader (Oku), next and previous.
#pragma once

#include <string>

namespace telvira {

class Form1;

class Class1 {
public:
    explicit Class1(Form1& form) : f_(form) {}

    // Selection handlers of Combo1 and Combo2, and the click handlers of cmd5 and cmd6.
    void chapterSelected();
    void verseSelected();
    void next();
    void previous();

    void Kapat();
    void yukle(const std::u16string& Dosya);
    void Oku();

private:
    void singleVerseView();
    void builtChapterView();
    void directFileView();

    Form1& f_;
};

} // namespace telvira
