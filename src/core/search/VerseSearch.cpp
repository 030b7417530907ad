// SPDX-License-Identifier: GPL-3.0-or-later
// Verse search.
#include "core/search/VerseSearch.h"

#include "core/form/MainForm.h"
#include "core/form/Texts.h"
#include "core/search/CaseMapping.h"
#include "core/text/ChapterNumber.h"
#include "core/text/FreedMemory.h"

namespace telvira {
namespace {

constexpr std::u16string_view kLineBreaks = u"\r\n\r\n";

// The window's consumer: each hit goes into the hit list and the pane, with its origin for
// "go to this verse"; the search's lines are kept in searchLines.
class WindowHits : public HitConsumer {
public:
    WindowHits(MainForm& form, VerseSearch& search) : f_(form), search_(search) {
        f_.lineLists().searchLines().clear();
        f_.lineLists().hits().clear();
        f_.hitOrigins.clear();
    }

    LineList* lineList() override { return &f_.lineLists().searchLines(); }

    bool take(const SearchHit& hit) override {
        if (!hit.withTitle) {
            if (!add(hit.line, hit))
                return false;
            if (hit.line.size() >= kLargeTextUnits)
                search_.yieldAndStop();
            return true;
        }
        joined_.assign(hit.title).append(u" - ").append(hit.line);
        const bool large = joined_.size() >= kLargeTextUnits;
        if (large)
            search_.yieldAndStop(); // a hit found is added whatever a stop request says
        if (!add(joined_, hit))
            return false;
        if (large) {
            std::u16string().swap(joined_); // not kept beside the copies of so long a hit
            search_.yieldAndStop();
        }
        return true;
    }

private:
    // false when the hit list is full, in entries or in text.
    bool add(std::u16string_view text, const SearchHit& hit) {
        HitOrigin origin;
        origin.length = text.size();
        origin.lineOffset = text.size() - hit.line.size();
        origin.chapter = hit.chapter;
        // Verse k is the (3 + k)-th non-empty line; the title and preface lines have no verse.
        origin.verse = !hit.line.empty() && hit.position > 3
                           ? static_cast<int16_t>(hit.position - 3)
                           : int16_t(0);
        LineList& hits = f_.lineLists().hits();
        if (hits.units() + text.size() > VerseSearch::kMaxHitUnits)
            return false;
        if (f_.pane.text().size() + text.size() >= 4 * kLargeTextUnits) {
            // Past a few megabytes, room for the most the hits can fill, in the list and in the
            // pane: address space only until written, and neither text moves to grow, which
            // would hold it twice a moment.
            hits.reserve(VerseSearch::kMaxHitUnits - hits.units());
            f_.pane.reserve(VerseSearch::kMaxHitUnits + 4 * size_t(LineList::kMaxEntries));
        }
        if (!hits.append(text))
            return false;
        origin.paneStart = f_.pane.text().size() + kLineBreaks.size();
        // Appended in two pieces, so that no third copy of a long hit is made.
        f_.pane.append(kLineBreaks);
        f_.pane.append(text);
        f_.hitOrigins.add(origin, f_.pane.version());
        return true;
    }

    MainForm& f_;
    VerseSearch& search_;
    std::u16string joined_; // title, " - " and line of the hit being added
};

} // namespace

VerseSearch::VerseSearch(MainForm& form) : f_(form), goOn_([this] { return !yieldAndStop(); }) {}

SearchReport VerseSearch::search(const std::u16string& word) {
    return search(WildcardPattern::forSearchWord(word));
}

SearchReport VerseSearch::search(const WildcardPattern& pattern) {
    WindowHits hits(f_, *this);
    return search(pattern, hits);
}

SearchReport VerseSearch::search(const WildcardPattern& pattern, HitConsumer& consumer) {
    const FreedMemoryKept kept; // each chapter's texts are freed and taken again
    pattern_ = &pattern;
    consumer_ = &consumer;
    lineList_ = consumer.lineList();
    report_ = {};
    stopped_ = false;
    entryStems_.clear();
    for (int16_t i = 0; i < f_.chapterSelector.count(); ++i)
        entryStems_.push_back(chapterStem(f_.chapterSelector.item(i)));
    // The scope is read once: changing scopeSelector during the search does not affect it.
    const std::u16string scope = f_.scopeSelector.text();
    if (!f_.indexReport().usable())
        report_.index = f_.indexReport(); // no chapter is known, so none is opened
    else if (scope == texts::kWhole)
        allChapters();
    else
        oneChapter(scope);
    // The end, on every path: stopped or not, every file is closed and nothing else is reset.
    f_.reader().closeAll();
    report_.stopped = stopped_;
    pattern_ = nullptr;
    consumer_ = nullptr;
    lineList_ = nullptr;
    clearChapter(); // a chapter's worth of text, not kept between searches
    upperStarts_ = std::vector<size_t>();
    lineViews_ = std::vector<std::u16string_view>();
    return report_;
}

bool VerseSearch::yieldAndStop() {
    f_.yield();
    if (f_.stopRequest() == texts::kRequestStop)
        stopped_ = true;
    return stopped_;
}

size_t VerseSearch::lineCount() const {
    return lineList_ ? size_t(lineList_->count()) : lineViews_.size();
}

void VerseSearch::clearChapter() {
    if (lineList_)
        lineList_->clear();
    lineViews_.clear();
    chapterText_ = TextBuffer();
    upperText_ = TextBuffer();
    upperStarts_.clear();
    runAt_ = kUnknown;
}

bool VerseSearch::readChapter(const std::u16string& stem, bool yieldPerLine) {
    SharedReader& reader = f_.reader();
    if (lineList_)
        lineList_->reserve(reader.unitsLeft());
    while (!reader.atEnd()) {
        if (yieldPerLine && yieldAndStop())
            return false;
        bool room = lineCount() < size_t(LineList::kMaxEntries); // the list's own limit
        if (room && lineList_)
            room = lineList_->append(reader.readLineView());
        else if (room)
            lineViews_.push_back(reader.readLineView());
        if (!room) {
            ++report_.truncated;
            report_.truncatedChapters.push_back(stem);
            break;
        }
        upperStarts_.push_back(reader.mappedLineStart());
    }
    upperText_ = reader.takeMappedText();
    if (!lineList_)
        chapterText_ = reader.takeText();
    reader.closeAll();
    return true;
}

bool VerseSearch::scanChapter(int16_t chapter, bool withTitle) {
    const size_t count = lineCount();
    std::u16string_view title; // line 0, which stays as it is meanwhile
    int position = 0;          // non-empty lines so far, as the chapter loader counts them
    for (size_t j = 0; j < count; ++j) {
        if (yieldAndStop())
            return false;
        std::u16string_view line;
        if (lineList_) {
            lineList_->setPosition(static_cast<int16_t>(j));
            line = lineList_->currentText();
        } else {
            line = lineViews_[j];
        }
        position += !line.empty();
        if (j == 0) {
            title = line; // the title line is never searched
            continue;
        }
        const bool hit = matches(j, line);
        if (stopped_)
            return false;
        if (!hit)
            continue;
        if (!consumer_->take({withTitle ? title : std::u16string_view(), line, chapter, position,
                              withTitle, file_})) {
            report_.hitListFull = true;
            return false;
        }
        ++report_.hits;
        if (stopped_)
            return false;
    }
    return true;
}

bool VerseSearch::matches(size_t k, std::u16string_view line) {
    // A very long line goes the way below, which yields before its matching.
    if (k < upperStarts_.size() && upperStarts_[k] != SharedReader::kNoMappedLine &&
        line.size() < kLargeTextUnits) {
        // The line's form in the file's upper-cased text, which the reader handed over.
        const size_t start = upperStarts_[k], end = start + line.size();
        if (const size_t m = pattern_->requiredRun().size(); m > 0) {
            // A line the pattern's literal run does not reach cannot match: one scan over the
            // chapter's text finds the next candidate, and the lines before it are passed by.
            if (runAt_ == kUnknown || runAt_ < start)
                runAt_ = pattern_->findRequiredRun(upperText_.view(), start);
            if (runAt_ == std::u16string::npos || runAt_ + m > end)
                return false;
            if (pattern_->requiredRunDecides())
                return true;
        }
        return pattern_->matches(upperText_.view().substr(start, end - start), goOn_);
    }
    upper_.assign(line);
    toUpperInPlace(upper_);
    // Inside a very long line the search yields between its steps, as the matcher does.
    if (line.size() >= kLargeTextUnits && yieldAndStop())
        return false;
    const bool hit = pattern_->matches(upper_, goOn_);
    if (upper_.capacity() >= kLargeTextUnits) {
        // Not kept for the next line: the copies a hit of this size makes would sit beside it.
        upper_.clear();
        upper_.shrink_to_fit();
    }
    return hit;
}

int16_t VerseSearch::chapterEntry(const std::u16string& stem) const {
    for (size_t i = 0; i < entryStems_.size(); ++i)
        if (entryStems_[i] == stem)
            return static_cast<int16_t>(i);
    return -1;
}

int16_t VerseSearch::chapterEntry(int number) const {
    const std::u16string stem = decimalText(number);
    // An index in the usual order lists chapter n as its n-th line.
    const auto at = static_cast<size_t>(number - 1);
    if (at < entryStems_.size() && entryStems_[at] == stem)
        return static_cast<int16_t>(at);
    return chapterEntry(stem);
}

void VerseSearch::oneChapter(const std::u16string& scope) {
    clearChapter();
    // The scope lists the index lines after "Tamamı", as the chapter selector lists them.
    const std::u16string stem = chapterStem(scope);
    const int16_t s = f_.scopeSelector.selectedIndex();
    const int16_t chapter =
        s >= 1 && f_.chapterSelector.item(s - 1) == scope ? int16_t(s - 1) : chapterEntry(stem);
    const OpenResult opened = f_.reader().open(f_.data().chapterPath(stem), upperTable());
    if (opened != OpenResult::Ok) {
        const bool tooLarge = opened == OpenResult::TooLarge;
        ++(tooLarge ? report_.tooLarge : report_.unreadable);
        (tooLarge ? report_.tooLargeChapters : report_.unreadableChapters).push_back(stem);
        return; // ends as after a stop
    }
    file_ = static_cast<int>(leadingNumber(stem));
    if (readChapter(stem, true))
        scanChapter(chapter, false);
}

void VerseSearch::allChapters() {
    f_.progressFill.setWidth(ProgressFill::kEmpty);
    f_.progressTotal.setCaption(decimalText(kChapters));
    const int16_t step = toInt16(1920.0 / leadingNumber(f_.progressTotal.caption())).value_or(0);
    clearChapter();
    if (yieldAndStop())
        return;
    for (int i = 1; i <= kChapters; ++i) {
        if (yieldAndStop())
            return;
        f_.progressDone.setCaption(decimalText(i));
        f_.progressFill.advance(step);
        f_.progressCounter.setCaption(f_.progressDone.caption() + u" / " +
                                      f_.progressTotal.caption());
        clearChapter();
        const OpenResult opened = f_.reader().open(f_.data().chapterPath(i), upperTable());
        if (yieldAndStop())
            return;
        if (opened != OpenResult::Ok) {
            // Skipped; the rest of the chapters are still searched.
            const bool tooLarge = opened == OpenResult::TooLarge;
            ++(tooLarge ? report_.tooLarge : report_.unreadable);
            (tooLarge ? report_.tooLargeChapters : report_.unreadableChapters)
                .push_back(decimalText(i));
            continue;
        }
        readChapter(decimalText(i), false);
        file_ = i;
        if (!scanChapter(chapterEntry(i), true))
            return;
    }
}

} // namespace telvira
