// SPDX-License-Identifier: GPL-3.0-or-later
// Hits as lines of text, and their counts per chapter.
#include "core/engine/HitWriter.h"

#include <algorithm>

#include "core/text/ChapterNumber.h"
#include "core/text/Utf.h"

namespace telvira {

// Clears the target first, so one string can serve hit after hit, as take() does with record_.
void HitWriter::record(const SearchHit& hit, std::u16string& into) {
    into.clear();
    if (hit.withTitle)
        into.append(hit.title).append(u" - ");
    into.append(hit.line);
}

void HitWriter::title(std::u16string_view title) {
    // A chapter's hits come one after another: its title is encoded once for all of them.
    if (title != title_) {
        // Text and bytes must change together. They start as an empty title and " - ", so a first
        // hit with an empty title matches the cache and still gets its separator.
        title_.assign(title);
        titleBytes_ = toUtf8(title_) + " - ";
    }
    out_.putBytes(titleBytes_);
}

bool HitWriter::take(const SearchHit& hit) {
    // The name goes out before any colouring, so a match inside it stays plain; an index past the
    // names gets no prefix.
    if (hit.translation < style_.names.size()) {
        out_.put(style_.names[hit.translation]);
        out_.putBytes(": ");
    }
    if (style_.colour) {
        // Runs are sought in title and line joined, so an occurrence in the title or across the "
        // - " is coloured too.
        record(hit, record_);
        const std::u16string_view text = record_;
        size_t at = 0;
        // The runs are ascending and disjoint, so `at` only moves forward. For "ab cd" with a run
        // at 3 of length 2, this writes "ab ", then "cd" between the escapes, and the last put
        // gets an empty rest.
        for (const ColourRun& run : style_.colour->runs(text)) {
            out_.put(text.substr(at, run.start - at));
            out_.putBytes("\033[01;31m\033[K");
            out_.put(text.substr(run.start, run.length));
            out_.putBytes("\033[m\033[K");
            at = run.start + run.length;
        }
        out_.put(text.substr(at));
    } else {
        if (hit.withTitle)
            title(hit.title);
        out_.put(hit.line);
    }
    out_.putByte(style_.end);
    return true;
}

bool ChapterCounts::take(const SearchHit& hit) {
    std::vector<int>& c = counts_.at(hit.translation);
    // A negative file number is counted under 0. The vector grows as needed: file 5 on an empty
    // one makes six counts.
    const auto file = static_cast<size_t>(std::max(hit.file, 0));
    if (file >= c.size())
        c.resize(file + 1);
    ++c[file];
    return true;
}

// A file past the vector's end had no hit and gives 0, but a translation past the constructor's
// count throws, as in take().
int ChapterCounts::hits(size_t translation, int file) const {
    const std::vector<int>& c = counts_.at(translation);
    return file >= 0 && static_cast<size_t>(file) < c.size() ? c[static_cast<size_t>(file)] : 0;
}

std::u16string ChapterCounts::lines(const std::vector<const Translation*>& in,
                                    const SearchScope& scope, const SearchReport& report,
                                    const std::vector<std::u16string>& names) const {
    std::u16string out;
    // A problem marked truncated does not count here, so that chapter keeps its line.
    const auto unsearched = [&](size_t t, const std::u16string& stem) {
        return std::any_of(
            report.problems.begin(), report.problems.end(), [&](const ChapterProblem& p) {
                return p.translation == t && p.chapter == stem && !p.report.truncated;
            });
    };
    const auto line = [&](size_t t, const std::u16string& stem, std::u16string_view name) {
        if (unsearched(t, stem))
            return;
        if (t < names.size())
            out.append(names[t]).append(u": ");
        out.append(name).append(u": ");
        out += decimalText(hits(t, static_cast<int>(leadingNumber(stem))));
        out += u'\n';
    };
    const auto each = [&](const std::u16string& stem, int entryInFirst) {
        for (size_t t = 0; t < in.size(); ++t) {
            // The scope's entry is a place in the first translation's index only; the others look
            // the stem up in their own.
            const int entry = t == 0 && entryInFirst >= 0 ? entryInFirst : in[t]->entryOf(stem);
            const auto& entries = in[t]->chapters();
            const bool listed = entry >= 0 && static_cast<size_t>(entry) < entries.size();
            line(t, stem, listed ? entries[static_cast<size_t>(entry)] : stem + u".");
        }
    };
    if (scope.all()) {
        for (int file = 1; file <= Search::kChapters; ++file)
            each(decimalText(file), -1);
    } else {
        for (const SearchScope::Chapter& c : scope.chapters)
            each(c.stem, c.entry);
    }
    // The total is the report's own figure, not a sum of the lines above.
    return out + u"Toplam: " + decimalText(report.hits) + u"\n";
}

std::u16string ChapterCounts::chaptersWithHits(const Translation& t,
                                               const SearchScope& scope) const {
    std::vector<int> files;
    for (int file = 1; scope.all() && file <= Search::kChapters; ++file)
        files.push_back(file);
    for (const SearchScope::Chapter& c : scope.chapters)
        files.push_back(static_cast<int>(leadingNumber(c.stem)));
    std::u16string out;
    // Only translation 0 is asked, and the files keep the order they were gathered in.
    for (int file : files) {
        if (hits(0, file) == 0)
            continue;
        const int entry = t.entryOf(file);
        out += entry >= 0 ? t.chapters()[static_cast<size_t>(entry)] : decimalText(file) + u".";
        out += u'\n';
    }
    return out;
}

} // namespace telvira
