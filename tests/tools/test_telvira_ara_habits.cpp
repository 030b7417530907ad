// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line search with grep's habits: unknown options refused, the short forms, -q, -l
// and -s, a refused value named, and --show printing a reference's verses as hits.
#include <gtest/gtest.h>

#include <sstream>

#include "RunProgram.h"

using namespace telvira;

namespace {

using Args = std::vector<std::string>;

test::ProgramRun ara(Args args) {
    args.insert(args.begin(), {"--data", TELVIRA_SAMPLE_DATA});
    return test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args);
}

size_t lines(const std::string& s) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

TEST(TelviraAraHabits, UnknownOptionsAreRefusedByName) {
    for (const char* option : {"-n", "-w", "-x", "--bilinmez", "-cn"}) {
        SCOPED_TRACE(option);
        const test::ProgramRun r = ara({option, "rab"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        const std::string named = std::string(option) == "-cn" ? "-n" : option;
        EXPECT_EQ(r.err.rfind("telvira-ara: bilinmeyen seçenek: " + named + "\n", 0), 0u) << r.err;
    }
    // A value the option does not take is said with what was given.
    const test::ProgramRun colour = ara({"--color", "rab"});
    EXPECT_EQ(colour.status, 2);
    EXPECT_EQ(colour.err.rfind("telvira-ara: --color seçeneğine auto, always ya da never "
                               "verilmeli (verilen: rab)\n",
                               0),
              0u);
    EXPECT_EQ(ara({"-e"}).status, 2);
}

TEST(TelviraAraHabits, ShortFormsDoWhatTheirLongNamesDo) {
    const test::ProgramRun plain = ara({"rab"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(ara({"-i", "rab"}).out, plain.out); // case is ignored already
    EXPECT_EQ(ara({"-e", "rab"}).out, plain.out);
    EXPECT_EQ(ara({"-c", "rab"}).out, ara({"--count", "rab"}).out);

    // A word starting with a dash is searched after -- or -e.
    const test::ProgramRun dash = ara({"--", "-ev"});
    EXPECT_EQ(dash.err.find("bilinmeyen"), std::string::npos);
    EXPECT_EQ(ara({"-e", "-ev"}).out, dash.out);

    // -q: nothing at all, the status alone; -s: the hits without the count.
    for (const Args& quiet : {Args{"-q", "rab"}, Args{"-qc", "rab"}, Args{"-q", "yokyokyok"}}) {
        const test::ProgramRun r = ara(quiet);
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(r.err.empty());
        EXPECT_EQ(r.status, quiet.back() == "rab" ? 0 : 1);
    }
    const test::ProgramRun silent = ara({"-s", "rab"});
    EXPECT_EQ(silent.out, plain.out);
    EXPECT_TRUE(silent.err.empty());
}

TEST(TelviraAraHabits, ChaptersWithHitsAreThoseCountedAboveZero) {
    const test::ProgramRun listed = ara({"-l", "mötasal"});
    ASSERT_EQ(listed.status, 0);
    std::string expected;
    std::istringstream counts(ara({"--count", "mötasal"}).out);
    for (std::string line; std::getline(counts, line);) {
        const size_t colon = line.rfind(": ");
        if (line.rfind("Toplam: ", 0) != 0 && line.substr(colon + 2) != "0")
            expected += line.substr(0, colon) + "\n";
    }
    EXPECT_EQ(listed.out, expected);
    EXPECT_GT(lines(expected), 3u);
    EXPECT_EQ(ara({"-l", "yokyokyok"}).status, 1);
}

TEST(TelviraAraHabits, ShowPrintsAReferencesVersesAsHits) {
    const test::ProgramRun one = ara({"--show", "2:5"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.rfind("2. İnce Çınar Suresi - 5. ", 0), 0u);
    EXPECT_EQ(lines(one.out), 1u);
    // Every form of the same place prints the same.
    for (const char* form : {"2/5", "2 5", "2.5", "ince cinar 5", "İnce Çınar:5", "mozso 5"})
        EXPECT_EQ(ara({"--show", form}).out, one.out) << form;
    const test::ProgramRun range = ara({"--show", "2:5-7"});
    EXPECT_EQ(lines(range.out), 3u);
    EXPECT_EQ(range.out.rfind(one.out, 0), 0u);
    EXPECT_EQ(lines(ara({"--show", "2"}).out), 286u); // the chapter alone: all its verses

    const struct {
        const char* place;
        const char* said;
    } bad[] = {
        {"2:287", "telvira-ara: Surede 286 ayet var: 2. İnce Çınar (mozso)\n"},
        {"999:1", "telvira-ara: Böyle bir sure yok: 999\n"},
        {"2:7-5", "telvira-ara: Aralığın sonu başından küçük.\n"},
        {"uzun", "telvira-ara: Birden çok sure uyuyor: "},
    };
    for (const auto& b : bad) {
        const test::ProgramRun r = ara({"--show", b.place});
        EXPECT_EQ(r.status, 2) << b.place;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind(b.said, 0), 0u) << r.err;
    }
    EXPECT_EQ(ara({"--show", "2:5", "rab"}).status, 2); // a reference or a word, not both
}
