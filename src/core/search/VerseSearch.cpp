// Verse search.
#include "core/search/VerseSearch.h"

#include "core/form/MainForm.h"
#include "core/form/Texts.h"
#include "core/search/CaseMapping.h"
#include "core/text/ChapterNumber.h"

namespace telvira {
namespace {
constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";
}

SearchReport VerseSearch::search(const std::u16string& word) {
    WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    return search(word, pattern);
}

SearchReport VerseSearch::search(const std::u16string&, const WildcardPattern& pattern) {
    pattern_ = &pattern;
    report_ = {};
    // The scope is read once: changing scopeSelector during the search does not affect it.
    const std::u16string scope = f_.scopeSelector.text();
    if (scope == texts::kWhole)
        allChapters();
    else
        oneChapter(scope);
    // The end, on every path: stopped or not, every file is closed and nothing else is reset.
    f_.reader().closeAll();
    pattern_ = nullptr;
    return report_;
}

bool VerseSearch::yieldAndStop() {
    f_.yield();
    return f_.stopRequest() == texts::kRequestStop;
}

bool VerseSearch::matches(const std::u16string& line) {
    upper_.assign(line);
    toUpperInPlace(upper_);
    return pattern_->matches(upper_);
}

bool VerseSearch::addHit(std::u16string hit) {
    std::u16string addition(kLineBreaks);
    addition += hit;
    if (!f_.lineLists().hits().append(std::move(hit))) {
        report_.hitListFull = true;
        return false;
    }
    f_.pane.append(addition);
    return true;
}

void VerseSearch::oneChapter(const std::u16string& scope) {
    LineList& lines = f_.lineLists().searchLines();
    lines.clear();
    f_.lineLists().hits().clear();
    SharedReader& reader = f_.reader();
    if (reader.open(f_.data().chapterPath(chapterStem(scope))) != OpenResult::Ok) {
        report_.unreadable = 1; // ends as after a stop
        return;
    }
    while (!reader.atEnd()) {
        if (yieldAndStop())
            return;
        if (!lines.append(reader.readLine())) {
            report_.truncated = 1;
            break;
        }
    }
    reader.closeAll();
    for (int16_t j = 0; j < lines.count(); ++j) {
        if (yieldAndStop())
            return;
        lines.setPosition(j);
        if (j == 0)
            continue; // the title line is never searched
        const std::u16string& line = lines.currentText();
        if (matches(line) && !addHit(line))
            return;
    }
}

void VerseSearch::allChapters() {
    f_.progressFill.setWidth(ProgressFill::kEmpty);
    f_.progressTotal.setCaption(decimalText(kChapters));
    const int16_t step = toInt16(1920.0 / leadingNumber(f_.progressTotal.caption())).value_or(0);
    LineList& lines = f_.lineLists().searchLines();
    lines.clear();
    f_.lineLists().hits().clear();
    if (yieldAndStop())
        return;
    SharedReader& reader = f_.reader();
    for (int i = 1; i <= kChapters; ++i) {
        if (yieldAndStop())
            return;
        f_.progressDone.setCaption(decimalText(i));
        f_.progressFill.advance(step);
        f_.progressCounter.setCaption(f_.progressDone.caption() + u" / " +
                                      f_.progressTotal.caption());
        lines.clear();
        OpenResult opened = reader.open(f_.data().chapterPath(i));
        if (yieldAndStop())
            return;
        if (opened != OpenResult::Ok) {
            ++report_.unreadable; // skipped; the rest of the chapters are still searched
            continue;
        }
        while (!reader.atEnd()) {
            if (!lines.append(reader.readLine())) {
                ++report_.truncated;
                break;
            }
        }
        reader.closeAll();
        std::u16string title;
        for (int16_t j = 0; j < lines.count(); ++j) {
            if (yieldAndStop())
                return;
            lines.setPosition(j);
            const std::u16string& line = lines.currentText();
            if (j == 0) {
                title = line;
                continue;
            }
            if (matches(line) && !addHit(title + u" - " + line))
                return;
        }
    }
}

} // namespace telvira
