// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara: the reader's search from the command line, on the window's own engine.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/engine/HitWriter.h"
#include "core/engine/Installed.h"
#include "core/engine/Search.h"
#include "core/form/Options.h"
#include "core/form/SearchCommandLine.h"
#include "core/search/Reference.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"
#include "core/text/FreedMemory.h"
#include "core/text/Texts.h"
#include "core/text/Utf.h"

namespace {

using namespace telvira;

void say(std::u16string_view message) {
    const std::string text = "telvira-ara: " + toUtf8(message) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int fail(std::u16string_view message) {
    say(message);
    return 2;
}

// --chapter N: the index line whose number is N.
std::optional<SearchScope> chapterScope(const Translation& t, const std::string& chapter) {
    if (chapter.empty())
        return SearchScope::whole();
    const double wanted = leadingNumber(fromUtf8(chapter));
    for (size_t e = 0; e < t.chapters().size(); ++e)
        if (leadingNumber(t.chapters()[e]) == wanted)
            return SearchScope::of(chapterStem(t.chapters()[e]), static_cast<int>(e));
    return std::nullopt;
}

// -l: the chapters with hits, each named by its index line (a file the index does not list by
// its number), in file order.
std::u16string chaptersWithHits(const Translation& t, const ChapterCounts& counted,
                                const SearchScope& scope) {
    std::vector<int> files;
    for (int file = 1; scope.all() && file <= Search::kChapters; ++file)
        files.push_back(file);
    for (const SearchScope::Chapter& c : scope.chapters)
        files.push_back(static_cast<int>(leadingNumber(c.stem)));
    std::u16string out;
    for (int file : files) {
        if (counted.hits(0, file) == 0)
            continue;
        const int entry = t.entryOf(file);
        out += entry >= 0 ? t.chapters()[static_cast<size_t>(entry)] : decimalText(file) + u".";
        out += u'\n';
    }
    return out;
}

// Each file that is there but could not be searched whole, with the reason; the missing ones
// in one line per translation, as a folder of some chapters alone has many.
void sayProblems(const std::vector<const Translation*>& in, const SearchReport& report) {
    std::vector<std::vector<int>> missing(in.size());
    for (const ChapterProblem& p : report.problems) {
        if (p.report.opened == OpenResult::Missing && !p.report.truncated)
            missing[p.translation].push_back(static_cast<int>(leadingNumber(p.chapter)));
        else
            say(p.report.text());
    }
    for (size_t t = 0; t < in.size(); ++t)
        if (!missing[t].empty())
            say(decimalText(static_cast<long long>(missing[t].size())) +
                u" sure dosyası bulunamadı: " + numberRanges(missing[t]) + u" (" +
                displayPath(in[t]->folder()) + u")");
    for (const ChapterProblem& p : report.encodingHints)
        say(displayPath(p.report.path) + std::u16string(texts::kLooksLikeUtf16));
}

// --show: the reference's verses (a chapter alone: all its verses), each as a hit of the
// all-chapters search prints it, title first.
int show(const Translation& translation, const std::string& typed, Utf8Output& out) {
    const ReferenceReading r = readReference(fromUtf8(typed), translation.chapters());
    if (!r.range)
        return fail(r.error);
    const std::u16string& line = translation.chapters()[static_cast<size_t>(r.range->chapter)];
    const std::u16string stem = chapterStem(line);
    const Chapter chapter = readChapter(translation, stem);
    if (chapter.report.opened != OpenResult::Ok)
        return fail(chapter.report.text());
    if (const std::u16string problem = checkVerses(*r.range, chapter.verseCount(), line);
        !problem.empty())
        return fail(problem);
    const int first = r.range->first > 0 ? r.range->first : 1;
    const int last = r.range->last > 0 ? r.range->last : chapter.verseCount();
    HitWriter printed(out, {'\n', nullptr});
    for (int k = first; k <= last; ++k) {
        SearchHit hit;
        hit.title = chapter.title();
        hit.line = *chapter.verse(k);
        hit.entry = r.range->chapter;
        hit.file = static_cast<int>(leadingNumber(stem));
        hit.position = k + 3;
        hit.withTitle = true;
        printed.take(hit);
    }
    if (!out.flush())
        return fail(fromUtf8(outputFailure(out.error())));
    return 0;
}

// --list: every translation found, "name<TAB>folder"; a first place that holds none is left out.
int list(const SearchCommandLine& o) {
    std::vector<std::filesystem::path> given;
    if (o.data)
        given.push_back(*o.data);
    given.insert(given.end(), o.moreData.begin(), o.moreData.end());
    Utf8Output out(STDOUT_FILENO);
    int listed = 0;
    for (const InstalledTranslation& t :
         installedTranslations(given, o.programFolder, DataFolderEnvironment::current())) {
        if (!isFolderOrHidden(t.folder))
            continue;
        out.put(t.name + u"\t" + displayPath(t.folder) + u"\n");
        ++listed;
    }
    if (!out.flush())
        return fail(fromUtf8(outputFailure(out.error())));
    return listed > 0 ? 0 : 1;
}

int search(const SearchCommandLine& o) {
    const auto places = dataFolderPlaces(o.data, o.programFolder, DataFolderEnvironment::current());
    const auto found = firstFolder(places);
    if (found.empty())
        return fail(missingDataFolderReport(places).caption);
    std::vector<std::filesystem::path> folders{found};
    folders.insert(folders.end(), o.moreData.begin(), o.moreData.end());
    // Several translations: each hit and each count line starts with its translation's name.
    std::vector<std::u16string> names;
    std::vector<Translation> opened;
    for (const InstalledTranslation& t : namedTranslations(folders)) {
        opened.emplace_back(t.folder, t.name);
        if (folders.size() > 1)
            names.push_back(t.name);
    }
    SharedReader reader;
    for (Translation& t : opened) {
        // The index and every chapter come from the folder as it is now, whatever is put in
        // its place meanwhile.
        t.hold();
        const IndexReport index = t.readIndex(reader);
        const std::u16string who = names.empty() ? u"" : t.name() + u": ";
        if (!index.usable())
            return fail(who + index.status.caption);
        // An index cut at the list limit leaves the chapters after it out of the chapter
        // choice; the all-chapters search does not read the index.
        if (index.problem == IndexReport::Problem::TooLong)
            say(who + index.status.caption);
    }
    const Translation& translation = opened.front();
    if (o.show) {
        Utf8Output out(STDOUT_FILENO);
        const int status = show(translation, *o.show, out);
        std::fflush(stderr);
        std::_Exit(status);
    }
    const std::optional<SearchScope> scope = chapterScope(translation, o.chapter);
    if (!scope)
        return fail(u"Sure listede yok: " + fromUtf8(o.chapter));

    const std::u16string word = fromUtf8(o.word);
    if (word.empty() || word == u" ")
        return fail(u"Aranacak kelime boş.");
    const Letters letters = o.lenient ? Letters::Lenient : Letters::Exact;
    const WordModes modes{o.wordStart, o.allWords};
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters, modes);
    if (!pattern.valid())
        return fail(texts::kBadPattern);

    std::vector<const Translation*> translations;
    for (const Translation& t : opened)
        translations.push_back(&t);
    Search engine(reader);
    StopToken never;
    SearchProgress quiet;
    Utf8Output out(STDOUT_FILENO);
    SearchReport report;
    if (o.quiet || o.listChapters || o.count) {
        ChapterCounts counted(translations.size());
        report = engine.run(pattern, translations, *scope, counted, never, quiet);
        if (o.listChapters && !o.quiet)
            out.put(chaptersWithHits(translation, counted, *scope));
        else if (!o.quiet)
            out.put(counted.lines(translations, *scope, report, names));
    } else {
        std::optional<Highlighter> colour;
        if (o.colour)
            colour.emplace(word, letters, modes);
        HitWriter printed(out, {o.null ? '\0' : '\n', colour ? &*colour : nullptr, names});
        report = engine.run(pattern, translations, *scope, printed, never, quiet);
    }
    if (!out.flush())
        return fail(fromUtf8(outputFailure(out.error())));
    sayProblems(translations, report);
    if (!o.quiet && !o.noSummary) {
        const std::string summary = toUtf8(searchReportText(report, letters, modes)) + "\n";
        std::fwrite(summary.data(), 1, summary.size(), stderr);
    }

    int status = report.hits > 0 ? 0 : 1;
    if (report.unreadable > 0 || report.tooLarge > 0 || report.truncated > 0 ||
        report.hitListFull || report.translationChanged)
        status = 2; // the search could not cover all that was asked
    // Everything is said: the end of the process frees the texts at once, where their
    // destructors would free them piece by piece.
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv) {
    SearchCommandLine options;
    if (std::optional<int> status = parseSearchCommandLine(argc, argv, options))
        return *status;
    if (options.list)
        return list(options);
    keepFreedMemoryBetweenFiles();
    return search(options);
}
