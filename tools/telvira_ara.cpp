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
#include "core/engine/Reference.h"
#include "core/engine/Search.h"
#include "core/form/Options.h"
#include "core/form/SearchCommandLine.h"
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

// --show: the reference's verses, each as a hit of the all-chapters search prints it.
int show(const Translation& translation, const std::string& typed, Utf8Output& out) {
    HitWriter printed(out, {'\n', nullptr});
    if (const std::u16string problem = referenceVerses(translation, fromUtf8(typed), printed);
        !problem.empty())
        return fail(problem);
    return out.flush() ? 0 : fail(fromUtf8(outputFailure(out.error())));
}

// --list: every translation found, "name<TAB>folder".
int list(const SearchCommandLine& o) {
    std::vector<std::filesystem::path> given;
    if (o.data)
        given.push_back(*o.data);
    given.insert(given.end(), o.moreData.begin(), o.moreData.end());
    const std::u16string listed = translationListing(
        installedTranslations(given, o.programFolder, DataFolderEnvironment::current()));
    Utf8Output out(STDOUT_FILENO);
    out.put(listed);
    if (!out.flush())
        return fail(fromUtf8(outputFailure(out.error())));
    return listed.empty() ? 1 : 0;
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
    QuietProgress quiet;
    Utf8Output out(STDOUT_FILENO);
    SearchReport report;
    if (o.quiet || o.listChapters || o.count) {
        ChapterCounts counted(translations.size());
        report = engine.run(pattern, translations, *scope, counted, never, quiet);
        if (o.listChapters && !o.quiet)
            out.put(counted.chaptersWithHits(translation, *scope));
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
