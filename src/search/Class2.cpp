// Verse search.
#include "search/Class2.h"

#include "app/Form1.h"
#include "app/Texts.h"
#include "search/CaseMapping.h"
#include "store/ChapterNumber.h"

namespace telvira {
namespace {
// Searches one chapter or all of them, line by line, and puts each hit both in List3 and in the
// pane. Arama sets pattern_ and report_ for its helpers and takes pattern_ away again at the end,
// so matches and addHit work only within a call. Stopping is cooperative: the loops call
// yieldAndStop and return early, keeping the hits found so far. File troubles are counted in the
// report, and in a search of all chapters they do not end it.
constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";
}

SearchReport Class2::Arama(const std::u16string& Kelime) {
    WildcardPattern pattern = WildcardPattern::forSearchWord(Kelime);
    return Arama(Kelime, pattern);
}

// The pattern is held by pointer, not copied, so the caller must keep it alive until the call
// returns.
SearchReport Class2::Arama(const std::u16string&, const WildcardPattern& pattern) {
    pattern_ = &pattern;
    report_ = {};
    // The scope is read once: changing Combo3 during the search does not affect it.
    const std::u16string scope = f_.Combo3.text();
    if (scope == texts::kTamami)
        allChapters();
    else
        oneChapter(scope);
    // The end, on every path: stopped or not, every file is closed and nothing else is reset.
    f_.reader().closeAll();
    pattern_ = nullptr;
    return report_;
}

// The order matters: a stop click handled during the yield changes Tag, and reading it afterwards
// catches that click at once.
bool Class2::yieldAndStop() {
    f_.yield();
    return f_.Tag() == texts::kTagStop;
}

// Only the line is upper-cased here, so the pattern has to be in upper case already. upper_ is a
// member so that its storage is used again from line to line.
bool Class2::matches(const std::u16string& line) {
    upper_.assign(line);
    toUpperInPlace(upper_);
    return pattern_->matches(upper_);
}

bool Class2::addHit(std::u16string hit) {
    // The pane's text is built first because the append below moves hit away.
    std::u16string addition(kLineBreaks);
    addition += hit;
    if (!f_.ram().List3().append(std::move(hit))) {
        // Returning before the pane is touched keeps the pane and List3 showing the same hits. The
        // false result tells the caller to end the search.
        report_.hitListFull = true;
        return false;
    }
    f_.text.append(addition);
    return true;
}

void Class2::oneChapter(const std::u16string& scope) {
    LineList& lines = f_.ram().List2();
    lines.clear();
    f_.ram().List3().clear();
    SharedReader& reader = f_.reader();
    if (reader.open(f_.data().chapterPath(chapterStem(scope))) != OpenResult::Ok) {
        report_.unreadable = 1; // ends as after a stop
        return;
    }
    while (!reader.atEnd()) {
        if (yieldAndStop())
            return;
        if (!lines.append(reader.readLine())) {
            // What was read before the list filled up is still searched.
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

void Class2::allChapters() {
    f_.Label2.setWidth(ProgressFill::kEmpty);
    f_.toplam.setCaption(decimalText(kChapters));
    // If the step does not fit, it becomes 0 and the bar stands still while the counter in Label3
    // goes on.
    const int16_t step = toInt16(1920.0 / leadingNumber(f_.toplam.caption())).value_or(0);
    LineList& lines = f_.ram().List2();
    lines.clear();
    f_.ram().List3().clear();
    if (yieldAndStop())
        return;
    SharedReader& reader = f_.reader();
    for (int i = 1; i <= kChapters; ++i) {
        if (yieldAndStop())
            return;
        f_.yuklenen.setCaption(decimalText(i));
        f_.Label2.advance(step);
        f_.Label3.setCaption(f_.yuklenen.caption() + u" / " + f_.toplam.caption());
        // Only the chapter's lines are cleared here; List3 was cleared once before the loop, as it
        // gathers the hits of all chapters.
        lines.clear();
        OpenResult opened = reader.open(f_.data().chapterPath(i));
        // A stop here may leave the file open; Arama's closeAll takes care of it.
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
                // A copy, because the list moves on to other lines while the title is still needed
                // in front of each hit.
                title = line;
                continue;
            }
            if (matches(line) && !addHit(title + u" - " + line))
                return;
        }
    }
}

} // namespace telvira
