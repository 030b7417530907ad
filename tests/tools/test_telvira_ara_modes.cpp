// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line search's --lenient, --count and --color: counts per chapter as grep -c gives
// them, and the red where the window's highlighter puts it.
#include <gtest/gtest.h>

#include "RunProgram.h"
#include "TempDataFolder.h"

using namespace telvira;

namespace {

// Unlike a wrapper that supplies sample data, this passes the arguments as they are, so each
// search has to name its own folder with --data.
test::ProgramRun ara(std::vector<std::string> args) {
    return test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args);
}

// Bold red, then the reset, each followed by the erase-to-end-of-line sequence, the same bytes
// grep writes by default around a match.
const std::string kRed = "\033[01;31m\033[K", kEnd = "\033[m\033[K";

// A temporary folder with four chapter files. The order of the members matters: data is
// initialised from d, so d has to be declared first.
struct Corpus {
    test::TempDataFolder d;
    std::string data = d.dataFolder().string();
    Corpus() {
        d.writeIndex({u"1. Bir (x)", u"2. İki (y)", u"3. Üç (z)"});
        // Only the second verse holds the plain spelling, so "gunes" counts 1 here exactly and 2
        // with --lenient.
        d.writeChapter(1, {u"1. Bir Suresi", u"ön", u"söz", u"1. Güneş doğdu.", u"2. gunes"});
        d.writeChapter(2, {u"2. İki Suresi", u"ön", u"söz", u"1. Ay doğdu."});
        // Two occurrences in one verse: the count cases expect 1 for this chapter, since verses
        // are counted and not occurrences, while the colour cases expect two red runs.
        d.writeChapter(3, {u"3. Üç Suresi", u"ön", u"söz", u"1. GÜNEŞ aaa güneş"});
        // Chapter 4 is in no index line; the rest have no file at all.
        d.writeChapter(4, {u"4. Dört", u"ön", u"söz", u"1. guneş"});
    }
};

} // namespace

TEST(TelviraAraModes, CountsEveryChapterSearchedAndTheTotal) {
    Corpus c;
    // In the lenient case the total is 2 + 0 + 1 + 1 = 4. Chapter 4 has no name in the index, so
    // its line is the bare number "4.:".
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"--count", "gunes"}, 2, "1. Bir (x): 1\n2. İki (y): 0\n3. Üç (z): 0\n4.: 0\nToplam: 1\n"},
        {{"--count", "--lenient", "gunes"},
         2,
         "1. Bir (x): 2\n2. İki (y): 0\n3. Üç (z): 1\n4.: 1\nToplam: 4\n"},
        {{"--count", "--chapter", "2", "güneş"}, 1, "2. İki (y): 0\nToplam: 0\n"},
        {{"--count", "--lenient", "--chapter", "3", "gunes"}, 0, "3. Üç (z): 1\nToplam: 1\n"},
    };
    for (const auto& k : cases) {
        std::vector<std::string> args{"--data", c.data};
        args.insert(args.end(), k.args.begin(), k.args.end());
        SCOPED_TRACE(k.args.back());
        const auto r = ara(args);
        // Missing files outrank hits: the searches of all chapters end with 2 although they found
        // something. With --chapter on a file that exists, the status is 0 for a hit and 1 for
        // none.
        EXPECT_EQ(r.status, k.status); // 2: files 5 to 114 are not there
        EXPECT_EQ(r.out, k.out);
    }
    // Four of the 114 chapters have files, which leaves 110 missing, reported as the single range
    // 5-114.
    const auto r = ara({"--data", c.data, "--count", "--lenient", "gunes"});
    EXPECT_EQ(r.err, "telvira-ara: 110 sure dosyası bulunamadı: 5-114 (" + c.data +
                         ")\n4 kayıt bulundu (harf ayrımsız). 110 sure dosyası okunamadı.\n");
}

TEST(TelviraAraModes, ColoursWhatTheWindowColours) {
    Corpus c;
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--color=always", "--chapter", "3", "güneş"},
         "1. " + kRed + "GÜNEŞ" + kEnd + " aaa " + kRed + "güneş" + kEnd + "\n"},
        // Overlapping occurrences are one red run.
        {{"--color=always", "--chapter", "3", "aa"},
         "1. GÜNEŞ " + kRed + "aaa" + kEnd + " güneş\n"},
        {{"--color", "always", "--lenient", "--chapter", "1", "gunes"},
         "1. " + kRed + "Güneş" + kEnd + " doğdu.\n2. " + kRed + "gunes" + kEnd + "\n"},
        // Not a terminal: auto is never.
        {{"--color=auto", "--chapter", "3", "güneş"}, "1. GÜNEŞ aaa güneş\n"},
        {{"--color=never", "--chapter", "3", "güneş"}, "1. GÜNEŞ aaa güneş\n"},
    };
    for (const auto& k : cases) {
        std::vector<std::string> args{"--data", c.data};
        args.insert(args.end(), k.args.begin(), k.args.end());
        SCOPED_TRACE(k.args.back());
        EXPECT_EQ(ara(args).out, k.out);
    }
    // The title before a hit is coloured too, as it is in the pane.
    const auto all = ara({"--data", c.data, "--color=always", "ü"});
    // Without --chapter each hit is preceded by its chapter's title. The match is exact but
    // ignores case, so "Ü" is coloured, while "gunes" in chapter 1 and "guneş" in chapter 4 give
    // no line.
    EXPECT_EQ(all.out, "1. Bir Suresi - 1. G" + kRed + "ü" + kEnd + "neş doğdu.\n3. " + kRed + "Ü" +
                           kEnd + "ç Suresi - 1. G" + kRed + "Ü" + kEnd + "NEŞ aaa g" + kRed + "ü" +
                           kEnd + "neş\n");
}

TEST(TelviraAraModes, RefusesAColourWhenItDoesNotKnow) {
    // An empty value after the equals sign is refused like an unknown word; it does not fall back
    // to a default.
    for (const char* when : {"--color=renkli", "--color="}) {
        const auto r = ara({when, "gunes"});
        EXPECT_EQ(r.status, 2) << when;
        EXPECT_EQ(r.out, "") << when;
        EXPECT_NE(r.err.find("auto, always ya da never"), std::string::npos) << when;
    }
}
