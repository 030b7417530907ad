// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara: the reader's search from the command line, on the window's own engine.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/engine/HitWriter.h"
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
// in one line, as a folder of some chapters alone has many.
void sayProblems(const Translation& t, const SearchReport& report) {
    std::vector<int> missing;
    for (const ChapterProblem& p : report.problems) {
        if (p.report.opened == OpenResult::Missing && !p.report.truncated)
            missing.push_back(static_cast<int>(leadingNumber(p.chapter)));
        else
            say(p.report.text());
    }
    if (!missing.empty())
        say(decimalText(static_cast<long long>(missing.size())) + u" sure dosyası bulunamadı: " +
            numberRanges(missing) + u" (" + displayPath(t.folder()) + u")");
    for (const ChapterProblem& p : report.encodingHints)
        say(displayPath(p.report.path) + std::u16string(texts::kLooksLikeUtf16));
}

int search(const SearchCommandLine& o) {
    const auto places = dataFolderPlaces(o.data, o.programFolder, DataFolderEnvironment::current());
    const auto found = firstFolder(places);
    if (found.empty())
        return fail(missingDataFolderReport(places).caption);
    Translation translation(found);
    // The index and every chapter come from the folder as it is now, whatever is put in its
    // place meanwhile.
    translation.hold();
    SharedReader reader;
    const IndexReport index = translation.readIndex(reader);
    if (!index.usable())
        return fail(index.status.caption);
    // An index cut at the list limit leaves the chapters after it out of the chapter choice;
    // the all-chapters search does not read the index.
    if (index.problem == IndexReport::Problem::TooLong)
        say(index.status.caption);
    const std::optional<SearchScope> scope = chapterScope(translation, o.chapter);
    if (!scope)
        return fail(u"Sure listede yok: " + fromUtf8(o.chapter));

    const std::u16string word = fromUtf8(o.word);
    if (word.empty() || word == u" ")
        return fail(u"Aranacak kelime boş.");
    const Letters letters = o.lenient ? Letters::Lenient : Letters::Exact;
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters);
    if (!pattern.valid())
        return fail(texts::kBadPattern);

    const std::vector<const Translation*> translations{&translation};
    Search engine(reader);
    StopToken never;
    SearchProgress quiet;
    Utf8Output out(STDOUT_FILENO);
    SearchReport report;
    if (o.count) {
        ChapterCounts counted;
        report = engine.run(pattern, translations, *scope, counted, never, quiet);
        out.put(counted.lines(translations, *scope, report));
    } else {
        std::optional<Highlighter> colour;
        if (o.colour)
            colour.emplace(word, letters);
        HitWriter printed(out, {o.null ? '\0' : '\n', colour ? &*colour : nullptr});
        report = engine.run(pattern, translations, *scope, printed, never, quiet);
    }
    if (!out.flush())
        return fail(fromUtf8(outputFailure(out.error())));
    sayProblems(translation, report);
    const std::string summary = toUtf8(searchReportText(report, letters)) + "\n";
    std::fwrite(summary.data(), 1, summary.size(), stderr);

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
    keepFreedMemoryBetweenFiles();
    return search(options);
}
