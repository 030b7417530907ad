// SPDX-License-Identifier: GPL-3.0-or-later
// The verse search.
#include "core/engine/Search.h"

#include "core/engine/CaseMapping.h"
#include "core/text/ChapterNumber.h"
#include "core/text/FreedMemory.h"
#include "core/text/Texts.h"

namespace telvira {

std::u16string searchReportText(const SearchReport& report, Letters letters, WordModes modes) {
    std::u16string notes;
    auto note = [&notes](bool on, std::u16string_view text) {
        if (!on)
            return;
        if (!notes.empty())
            notes += u", ";
        notes += text;
    };
    note(letters == Letters::Lenient, texts::kNoteLenient);
    note(modes.wordStart, texts::kNoteWordStart);
    note(modes.allWords, texts::kNoteAllWords);
    std::u16string s = decimalText(report.hits);
    if (notes.empty())
        s += texts::kFound;
    else
        s += std::u16string(texts::kFoundWith) + notes + u").";
    if (report.unreadable > 0)
        s += u" " + decimalText(report.unreadable) + std::u16string(texts::kFilesUnread);
    if (report.tooLarge > 0)
        s += u" " + decimalText(report.tooLarge) + std::u16string(texts::kFilesTooLarge);
    if (report.truncated > 0)
        s += u" " + decimalText(report.truncated) + std::u16string(texts::kFilesTruncated);
    if (report.hitListFull)
        s += texts::kHitListFull;
    if (report.translationChanged)
        s += texts::kTranslationChanged;
    return s;
}

SearchReport Search::run(const WildcardPattern& pattern, const std::vector<const Translation*>& in,
                         const SearchScope& scope, HitConsumer& consumer, StopToken& stop,
                         SearchProgress& progress, LineStore* lines) {
    const FreedMemoryKept kept(false); // each chapter's texts are freed and taken again
    pattern_ = &pattern;
    goOn_ = [this] { return !stepAndStop(); };
    consumer_ = &consumer;
    stop_ = &stop;
    progress_ = &progress;
    lines_ = lines ? lines : &views_;
    translations_ = in;
    report_ = {};
    stopped_ = false;
    // Each folder is opened once: a folder put in its place meanwhile is not read.
    folders_.clear();
    for (const Translation* t : translations_)
        folders_.push_back(t->openFolder());

    clearChapter();
    if (scope.all())
        allChapters();
    else
        chosenChapters(scope);
    // The end, on every path: stopped or not, every file is closed and nothing else is reset.
    reader_.closeAll();
    report_.stopped = stopped_;
    // A chapter's worth of text is not kept between searches; a front end's own store keeps
    // the lines last read.
    lines_ = nullptr;
    clearChapter();
    upperStarts_ = std::vector<size_t>();
    std::u16string().swap(upperBlocks_);
    std::u16string().swap(title_);
    views_.release();
    folders_.clear();
    pattern_ = nullptr;
    consumer_ = nullptr;
    return std::move(report_);
}

void Search::chosenChapters(const SearchScope& scope) {
    for (const SearchScope::Chapter& c : scope.chapters)
        for (size_t t = 0; t < translations_.size(); ++t) {
            const int entry = t == 0 && c.entry >= 0 ? c.entry : translations_[t]->entryOf(c.stem);
            if (!searchChapter(t, c.stem, entry, false))
                return;
        }
}

void Search::allChapters() {
    if (stepAndStop())
        return;
    for (int i = 1; i <= kChapters; ++i) {
        if (stepAndStop())
            return;
        progress_->chapterBegun(i);
        for (size_t t = 0; t < translations_.size(); ++t)
            if (!searchChapter(t, decimalText(i), translations_[t]->entryOf(i), true))
                return;
    }
}

bool Search::stepAndStop() {
    progress_->step();
    if (stop_->requested())
        stopped_ = true;
    return stopped_;
}

void Search::clearChapter() {
    if (lines_)
        lines_->clear();
    upperText_ = TextBuffer();
    upperView_ = {};
    upperStarts_.clear();
    runAt_ = kUnknown;
}

void Search::problem(size_t t, const std::u16string& stem, const ChapterReport& report) {
    if (report.truncated) {
        ++report_.truncated;
        report_.truncatedChapters.push_back(stem);
    } else if (report.opened == OpenResult::TooLarge) {
        ++report_.tooLarge;
        report_.tooLargeChapters.push_back(stem);
    } else {
        ++report_.unreadable;
        report_.unreadableChapters.push_back(stem);
    }
    report_.problems.push_back({t, stem, report});
}

// After the open, and its step over all chapters: whether the file can be read. A problem is
// recorded, or the search ends when the folder is no longer the translation's (ended_).
bool Search::opened(size_t t, const std::u16string& stem, ChapterReport& report) {
    if (report.opened == OpenResult::Ok)
        return true;
    if (folders_[t].isOpen() && !folders_[t].stillAtItsPath()) {
        report_.translationChanged = true;
        ended_ = true;
        return false;
    }
    if (report.opened == OpenResult::Unreadable)
        report.fault = unreadableReason(folders_[t], Translation::chapterFileName(stem));
    problem(t, stem, report);
    return false;
}

// One chapter of one translation: false when the search ends there.
bool Search::searchChapter(size_t t, const std::u16string& stem, int entry, bool all) {
    clearChapter();
    // Where nothing can open another file inside a step, the file is tested as it is read.
    if (lines_ == &views_ && !progress_->stepsRunEvents())
        return searchInBlocks(t, stem, entry, all);
    const std::filesystem::path name = Translation::chapterFileName(stem);
    ChapterReport report;
    report.path = translations_[t]->folder() / name;
    ended_ = false;
    // In one chapter the lines are read with a step before each; over all chapters the file
    // is read whole after one step, with nothing between its blocks, so into the front end's
    // own list it is read a block at a time.
    const bool inBlocks = all && lines_ != &views_;
    report.opened = inBlocks ? reader_.openInBlocks(folders_[t], name, upperTable())
                             : reader_.open(folders_[t], name, upperTable());
    if (all && stepAndStop())
        return false;
    if (inBlocks && report.opened == OpenResult::Ok && !readInBlocks(t, stem, report))
        report.opened = OpenResult::Unreadable;
    if (!opened(t, stem, report))
        return all && !ended_; // the rest of the chapters are still searched
    if (inBlocks)
        return scan(t, entry, all);
    file_ = static_cast<int>(leadingNumber(stem));
    if (reader_.looksLikeUtf16())
        report_.encodingHints.push_back({t, stem, report});
    lines_->reserve(reader_.unitsLeft());
    while (!reader_.atEnd()) {
        if (!all && stepAndStop())
            return false;
        if (!lines_->append(reader_.readLineView())) {
            report.truncated = true;
            problem(t, stem, report);
            break;
        }
        upperStarts_.push_back(reader_.mappedLineStart());
    }
    upperText_ = reader_.takeMappedText();
    upperView_ = upperText_.view();
    lines_->keep(reader_.takeText());
    reader_.closeAll();
    return scan(t, entry, all);
}

// The lines of a file opened in blocks into the front end's list; false when a read failed.
// The chapter's upper-cased text is gathered beside them while it is small.
bool Search::readInBlocks(size_t t, const std::u16string& stem, ChapterReport& report) {
    file_ = static_cast<int>(leadingNumber(stem));
    const bool hint = reader_.looksLikeUtf16();
    lines_->reserve(reader_.blockUnitsAtMost());
    // A file past a few megabytes, whose lines the window holds twice over already, has its
    // lines upper-cased one by one in the scan rather than its upper-cased text kept whole.
    const bool gathered = reader_.blockUnitsAtMost() <= kGatheredUnits;
    upperBlocks_.clear();
    if (gathered)
        upperBlocks_.reserve(reader_.blockUnitsAtMost());
    bool truncated = false;
    while (!truncated && reader_.nextBlock()) {
        const std::u16string_view block = reader_.block();
        const LineEnds ends = reader_.blockLineEnds();
        for (size_t pos = 0; pos < block.size();) {
            const size_t start = upperBlocks_.size() + pos;
            if (!lines_->append(takeLine(block, pos, ends))) {
                truncated = true;
                break;
            }
            if (gathered)
                upperStarts_.push_back(start);
        }
        if (gathered)
            upperBlocks_.append(reader_.mappedBlock());
    }
    const bool failed = reader_.blockFailed();
    reader_.closeAll();
    if (failed) {
        lines_->clear();
        upperStarts_.clear();
        return false;
    }
    if (hint)
        report_.encodingHints.push_back({t, stem, report});
    upperView_ = upperBlocks_;
    if (truncated) {
        report.truncated = true;
        problem(t, stem, report);
    }
    return true;
}

// A chapter read a block at a time and each block's lines tested as it comes, with the steps
// the whole-file way takes; nothing of the file is kept beyond its block and its title.
bool Search::searchInBlocks(size_t t, const std::u16string& stem, int entry, bool all) {
    const std::filesystem::path name = Translation::chapterFileName(stem);
    ChapterReport report;
    report.path = translations_[t]->folder() / name;
    ended_ = false;
    report.opened = reader_.openInBlocks(folders_[t], name, upperTable());
    if (all && stepAndStop())
        return false;
    if (!opened(t, stem, report))
        return all && !ended_;
    file_ = static_cast<int>(leadingNumber(stem));
    if (reader_.looksLikeUtf16())
        report_.encodingHints.push_back({t, stem, report});
    title_.clear();
    size_t count = 0; // lines so far
    int position = 0; // non-empty lines so far
    while (reader_.nextBlock()) {
        const std::u16string_view block = reader_.block(), upper = reader_.mappedBlock();
        const LineEnds ends = reader_.blockLineEnds();
        runAt_ = kUnknown;
        for (size_t pos = 0; pos < block.size();) {
            const size_t start = pos;
            const std::u16string_view line = takeLine(block, pos, ends);
            if (!all && stepAndStop())
                return false;
            if (count == LineStore::kMaxLines) {
                report.truncated = true;
                problem(t, stem, report);
                reader_.closeAll();
                return true;
            }
            if (stepAndStop())
                return false;
            position += !line.empty();
            if (count++ == 0) {
                title_.assign(line); // the title line is never searched
                continue;
            }
            bool hit = false;
            if (line.size() < kLargeTextUnits) {
                hit = matches(line, upper, start);
            } else if (!stepAndStop()) {
                // Inside a very long line the search steps between its parts, as the matcher
                // does; its upper-cased form is at hand in the block.
                hit = pattern_->matches(upper.substr(start, line.size()), goOn_);
            }
            if (stopped_)
                return false;
            if (hit && !take(t, title_, line, entry, position, all))
                return false;
        }
    }
    if (reader_.blockFailed()) {
        // What the blocks before gave is kept; the file counts as one that could not be read.
        report.opened = OpenResult::Unreadable;
        report.fault = unreadableReason(folders_[t], name);
        problem(t, stem, report);
    }
    reader_.closeAll();
    return true;
}

bool Search::scan(size_t t, int entry, bool all) {
    const size_t count = lines_->count();
    std::u16string_view title; // line 0, which stays as it is meanwhile
    int position = 0;          // non-empty lines so far, as the chapter loader counts them
    for (size_t j = 0; j < count; ++j) {
        if (stepAndStop())
            return false;
        const std::u16string_view line = lines_->visit(j);
        position += !line.empty();
        if (j == 0) {
            title = line; // the title line is never searched
            continue;
        }
        const bool hit =
            matches(line, upperView_,
                    j < upperStarts_.size() ? upperStarts_[j] : SharedReader::kNoMappedLine);
        if (stopped_)
            return false;
        if (hit && !take(t, title, line, entry, position, all))
            return false;
    }
    return true;
}

// A hit to the consumer: false when the search ends there.
bool Search::take(size_t t, std::u16string_view title, std::u16string_view line, int entry,
                  int position, bool all) {
    SearchHit h;
    h.translation = t;
    h.title = title;
    h.line = line;
    h.entry = entry;
    h.file = file_;
    h.position = position;
    h.withTitle = all;
    if (!consumer_->take(h)) {
        report_.hitListFull = true;
        return false;
    }
    ++report_.hits;
    return !stopped_;
}

// Whether the line matches; its upper-cased form is at start in upper, unless start is
// kNoMappedLine.
bool Search::matches(std::u16string_view line, std::u16string_view upper, size_t start) {
    // A very long line goes the way below, which steps before its matching.
    if (start != SharedReader::kNoMappedLine && line.size() < kLargeTextUnits) {
        const size_t end = start + line.size();
        if (const size_t m = pattern_->requiredRun().size(); m > 0) {
            // A line the pattern's literal run does not reach cannot match: one scan over the
            // upper-cased text finds the next candidate, and the lines before it are passed by.
            if (runAt_ == kUnknown || runAt_ < start)
                runAt_ = pattern_->findRequiredRun(upper, start);
            if (runAt_ == std::u16string::npos || runAt_ + m > end)
                return false;
            if (pattern_->requiredRunDecides())
                return true;
        }
        return pattern_->matches(upper.substr(start, end - start), goOn_);
    }
    upper_.assign(line);
    toUpperInPlace(upper_);
    // Inside a very long line the search steps between its parts, as the matcher does.
    if (line.size() >= kLargeTextUnits && stepAndStop())
        return false;
    const bool hit = pattern_->matches(upper_, goOn_);
    if (upper_.capacity() >= kLargeTextUnits) {
        // Not kept for the next line: the copies a hit of this size makes would sit beside it.
        upper_.clear();
        upper_.shrink_to_fit();
    }
    return hit;
}

} // namespace telvira
