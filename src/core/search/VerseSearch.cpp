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
}

VerseSearch::VerseSearch(MainForm& form) : f_(form), goOn_([this] { return !yieldAndStop(); }) {}

void HitSink::hit(std::u16string_view title, std::u16string_view line) {
    std::u16string joined;
    joined.reserve(title.size() + 3 + line.size());
    joined.append(title).append(u" - ").append(line);
    hit(joined);
}

SearchReport VerseSearch::search(const std::u16string& word) {
    WildcardPattern pattern = WildcardPattern::forSearchWord(word);
    return search(word, pattern);
}

SearchReport VerseSearch::search(const std::u16string&, const WildcardPattern& pattern,
                                 HitSink* sink) {
    const FreedMemoryKept kept; // each chapter's texts are freed and taken again
    pattern_ = &pattern;
    sink_ = sink;
    report_ = {};
    stopped_ = false;
    entryStems_.clear();
    for (int16_t i = 0; i < f_.chapterSelector.count(); ++i)
        entryStems_.push_back(chapterStem(f_.chapterSelector.item(i)));
    // The scope is read once: changing scopeSelector during the search does not affect it.
    const std::u16string scope = f_.scopeSelector.text();
    if (scope == texts::kWhole)
        allChapters();
    else
        oneChapter(scope);
    // The end, on every path: stopped or not, every file is closed and nothing else is reset.
    f_.reader().closeAll();
    pattern_ = nullptr;
    sink_ = nullptr;
    upperText_ = TextBuffer(); // a chapter's worth of text, not kept between searches
    upperStarts_ = std::vector<size_t>();
    chapterText_ = TextBuffer();
    lineViews_ = std::vector<std::u16string_view>();
    return report_;
}

bool VerseSearch::yieldAndStop() {
    f_.yield();
    if (f_.stopRequest() == texts::kRequestStop)
        stopped_ = true;
    return stopped_;
}

bool VerseSearch::readLine(LineList& lines) {
    SharedReader& reader = f_.reader();
    if (sink_) {
        if (lineViews_.size() >= size_t(LineList::kMaxEntries))
            return false; // the same limit as the list's
        lineViews_.push_back(reader.readLineView());
    } else if (!lines.appendCopy(reader.readLineView())) {
        return false;
    }
    upperStarts_.push_back(reader.mappedLineStart());
    return true;
}

void VerseSearch::clearLines(LineList& lines) {
    lines.clear();
    lineViews_.clear();
    chapterText_ = TextBuffer();
    upperText_ = TextBuffer();
    upperStarts_.clear();
    runAt_ = kUnknown;
}

void VerseSearch::takeChapterText() {
    SharedReader& reader = f_.reader();
    upperText_ = reader.takeMappedText();
    if (sink_)
        chapterText_ = reader.takeText();
    reader.closeAll();
}

int16_t VerseSearch::lineCount(const LineList& lines) const {
    return sink_ ? static_cast<int16_t>(lineViews_.size()) : lines.count();
}

std::u16string_view VerseSearch::lineAt(LineList& lines, int16_t j) {
    if (sink_)
        return lineViews_[static_cast<size_t>(j)];
    lines.setPosition(j);
    return lines.currentText();
}

bool VerseSearch::matches(int16_t j, std::u16string_view line) {
    const auto k = static_cast<size_t>(j);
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

bool VerseSearch::sendHit(std::u16string_view title, std::u16string_view line) {
    if (report_.sent >= LineList::kMaxEntries) {
        report_.hitListFull = true;
        return false;
    }
    ++report_.sent;
    if (title.data() == nullptr)
        sink_->hit(line);
    else
        sink_->hit(title, line);
    return true;
}

bool VerseSearch::addHit(std::u16string_view hit, int16_t chapter, int position, bool emptyLine) {
    if (sink_)
        return sendHit({}, hit);
    HitOrigin origin;
    origin.length = hit.size();
    origin.chapter = chapter;
    // Verse k is the (3 + k)-th non-empty line; the title and preface lines have no verse.
    origin.verse = !emptyLine && position > 3 ? static_cast<int16_t>(position - 3) : int16_t(0);
    LineList& hits = f_.lineLists().hits();
    if (hits.units() + hit.size() > kMaxHitUnits || !hits.appendCopy(hit)) {
        report_.hitListFull = true;
        return false;
    }
    if (f_.pane.text().size() + hits.at(hits.count() - 1).size() >= 4 * kLargeTextUnits) {
        // Past a few megabytes, room for the most the hits can fill: address space only until
        // written, and the pane text never moves to grow, which would hold it twice a moment.
        f_.pane.reserve(kMaxHitUnits + 4 * size_t(LineList::kMaxEntries));
    }
    origin.paneStart = f_.pane.text().size() + kLineBreaks.size();
    // Appended in two pieces, so that no third copy of a long hit is made.
    f_.pane.append(kLineBreaks);
    f_.pane.append(hit);
    f_.hitOrigins.add(origin, f_.pane.version());
    return true;
}

void VerseSearch::oneChapter(const std::u16string& scope) {
    LineList& lines = f_.lineLists().searchLines();
    clearLines(lines);
    f_.lineLists().hits().clear();
    f_.hitOrigins.clear();
    // The scope lists the index lines after "Tamamı", as the chapter selector lists them.
    const std::u16string stem = chapterStem(scope);
    const int16_t s = f_.scopeSelector.selectedIndex();
    const int16_t chapter =
        s >= 1 && f_.chapterSelector.item(s - 1) == scope ? int16_t(s - 1) : chapterEntry(stem);
    SharedReader& reader = f_.reader();
    const OpenResult opened = reader.open(f_.data().chapterPath(stem), upperTable());
    if (opened != OpenResult::Ok) {
        (opened == OpenResult::TooLarge ? report_.tooLarge : report_.unreadable) = 1;
        return; // ends as after a stop
    }
    while (!reader.atEnd()) {
        if (yieldAndStop())
            return;
        if (!readLine(lines)) {
            report_.truncated = 1;
            break;
        }
    }
    takeChapterText();
    int position = 0; // non-empty lines so far, as the chapter loader counts them
    for (int16_t j = 0; j < lineCount(lines); ++j) {
        if (yieldAndStop())
            return;
        const std::u16string_view line = lineAt(lines, j);
        position += !line.empty();
        if (j == 0)
            continue; // the title line is never searched
        const bool hit = matches(j, line);
        if (stopped_ || (hit && !addHit(line, chapter, position, line.empty())))
            return;
        if (hit && line.size() >= kLargeTextUnits && yieldAndStop())
            return;
    }
}

void VerseSearch::allChapters() {
    f_.progressFill.setWidth(ProgressFill::kEmpty);
    f_.progressTotal.setCaption(decimalText(kChapters));
    const int16_t step = toInt16(1920.0 / leadingNumber(f_.progressTotal.caption())).value_or(0);
    LineList& lines = f_.lineLists().searchLines();
    clearLines(lines);
    f_.lineLists().hits().clear();
    f_.hitOrigins.clear();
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
        clearLines(lines);
        OpenResult opened = reader.open(f_.data().chapterPath(i), upperTable());
        if (yieldAndStop())
            return;
        if (opened != OpenResult::Ok) {
            // Skipped; the rest of the chapters are still searched.
            ++(opened == OpenResult::TooLarge ? report_.tooLarge : report_.unreadable);
            continue;
        }
        while (!reader.atEnd()) {
            if (!readLine(lines)) {
                ++report_.truncated;
                break;
            }
        }
        takeChapterText();
        const int16_t chapter = chapterEntry(i);
        std::u16string_view title; // line 0, which stays as it is meanwhile
        int position = 0;
        for (int16_t j = 0; j < lineCount(lines); ++j) {
            if (yieldAndStop())
                return;
            const std::u16string_view line = lineAt(lines, j);
            position += !line.empty();
            if (j == 0) {
                title = line;
                continue;
            }
            const bool hit = matches(j, line);
            if (stopped_)
                return;
            if (!hit)
                continue;
            if (sink_) {
                if (!sendHit(title, line))
                    return;
                continue;
            }
            hitText_.assign(title).append(u" - ").append(line);
            const bool large = hitText_.size() >= kLargeTextUnits;
            if (large)
                yieldAndStop(); // a hit found is added whatever a stop request says
            if (!addHit(hitText_, chapter, position, line.empty()))
                return;
            if (large) {
                std::u16string().swap(hitText_); // not kept beside the copies of so long a hit
                yieldAndStop();
            }
            if (stopped_)
                return;
        }
    }
}

} // namespace telvira
