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

// One chapter of one translation: false when the search ends there.
bool Search::searchChapter(size_t t, const std::u16string& stem, int entry, bool all) {
    clearChapter();
    const std::filesystem::path name = Translation::chapterFileName(stem);
    ChapterReport opened;
    opened.path = translations_[t]->folder() / name;
    opened.opened = reader_.open(folders_[t], name, upperTable());
    // In one chapter the lines are read with a step before each; over all chapters the file
    // is read whole after one step.
    if (all && stepAndStop())
        return false;
    if (opened.opened != OpenResult::Ok) {
        if (folders_[t].isOpen() && !folders_[t].stillAtItsPath()) {
            report_.translationChanged = true;
            return false;
        }
        if (opened.opened == OpenResult::Unreadable)
            opened.fault = unreadableReason(folders_[t], name);
        problem(t, stem, opened);
        return all; // the rest of the chapters are still searched
    }
    file_ = static_cast<int>(leadingNumber(stem));
    if (reader_.looksLikeUtf16())
        report_.encodingHints.push_back({t, stem, opened});
    lines_->reserve(reader_.unitsLeft());
    while (!reader_.atEnd()) {
        if (!all && stepAndStop())
            return false;
        if (!lines_->append(reader_.readLineView())) {
            opened.truncated = true;
            problem(t, stem, opened);
            break;
        }
        upperStarts_.push_back(reader_.mappedLineStart());
    }
    upperText_ = reader_.takeMappedText();
    lines_->keep(reader_.takeText());
    reader_.closeAll();
    return scan(t, entry, all);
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
        const bool hit = matches(j, line);
        if (stopped_)
            return false;
        if (!hit)
            continue;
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
        if (stopped_)
            return false;
    }
    return true;
}

bool Search::matches(size_t k, std::u16string_view line) {
    // A very long line goes the way below, which steps before its matching.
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
