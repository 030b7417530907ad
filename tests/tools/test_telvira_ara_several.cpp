// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara over several translations: hit lines named as grep names files, counts per
// translation and chapter, the exit status, and --list.
#include <gtest/gtest.h>

#include "RunProgram.h"
#include "ThreeTranslations.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

using Args = std::vector<std::string>;

// The settings default to empty; the --list tests pass their own to control the environment the
// program sees.
test::ProgramRun ara(Args args, const test::RunSettings& settings = {}) {
    return test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args, settings);
}

// Puts one --data pair per translation before the other arguments, in the order of folders(). The
// rest may itself begin with a further --data, which then names a fourth translation.
Args onAll(const test::ThreeTranslations& three, Args rest) {
    Args args;
    for (const auto& f : three.folders())
        args.insert(args.end(), {"--data", f.string()});
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

} // namespace

TEST(TelviraAraSeveral, HitsCarryTheTranslationsNameInChapterThenTranslationOrder) {
    test::ThreeTranslations three;
    auto r = ara(onAll(three, {"şükür"}));
    EXPECT_EQ(r.status, 0) << r.err;
    // All of chapter 1 comes before chapter 2, and within a chapter the translations keep the
    // order they were given in. The last verse holds the word twice but is one line, so the count
    // below is 6 + 2 = 8.
    EXPECT_EQ(r.out, "birinci: 1. Sure 1 Başlığı - 1. Rahmet ve şükür dolu söz.\n"
                     "birinci: 1. Sure 1 Başlığı - 4. Şükür yolu uzun.\n"
                     "ikinci: 1. Sure 1 Başlığı - 1. Rahmet, şükür ve söz.\n"
                     "ikinci: 1. Sure 1 Başlığı - 4. Yol şükürle.\n"
                     "üçüncü: 1. Sure 1 Başlığı - 1. Şükür rahmete.\n"
                     "üçüncü: 1. Sure 1 Başlığı - 5. Fazla ayet şükür.\n"
                     "birinci: 2. Sure 2 Başlığı - 1. Su akar, şükür.\n"
                     "ikinci: 2. Sure 2 Başlığı - 2. Taş ve dağ, şükür şükür.\n");
    EXPECT_EQ(r.err, "8 kayıt bulundu.\n");

    // A hit in one translation alone is enough for 0; none in any is 1.
    r = ara(onAll(three, {"fazla"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "üçüncü: 1. Sure 1 Başlığı - 5. Fazla ayet şükür.\n");
    EXPECT_EQ(ara(onAll(three, {"yokböyle"})).status, 1);

    // A translation that cannot be read is named.
    r = ara(onAll(three, {"--data", (three.root() / "yok").string(), "şükür"}));
    // The three readable translations do hold the word, yet one missing folder makes the status 2.
    // The message names the translation by the last part of its path.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("telvira-ara: yok: Veri klasörü bulunamadı", 0), 0u) << r.err;
}

TEST(TelviraAraSeveral, CountsPerTranslationAndChapter) {
    test::ThreeTranslations three;
    // --chapter leaves the two hits of chapter 2 out, so the total is 2 + 2 + 2 = 6 and not the 8
    // of the full search.
    const auto r = ara(onAll(three, {"--count", "--chapter", "1", "şükür"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "birinci: 1. Sure 1: 2\nikinci: 1. Sure 1: 2\nüçüncü: 1. Sure 1: 2\n"
                     "Toplam: 6\n");
}

TEST(TelviraAraSeveral, ListNamesEachTranslationFoundWithItsFolder) {
    test::ThreeTranslations three;
    // Both variables point into the fixture, so translations installed on the machine running the
    // test cannot appear in the list.
    const test::RunSettings env{{},
                                "/dev/null",
                                {{"XDG_DATA_HOME", three.userData().string()},
                                 {"XDG_DATA_DIRS", three.systemData().string()}}};
    // Only the first folder is given as an option; the other two have to be found through the
    // environment. Each line is the name, a tab and the folder.
    auto r = ara({"--list", "--data", three.first().string()}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "birinci\t" + three.first().string() + "\nikinci\t" + three.second().string() +
                         "\nüçüncü\t" + three.third().string() + "\n");
    // A first folder that is not there is no translation found.
    r = ara(
        {"--list", "--data", (three.root() / "yok").string()},
        {{}, "/dev/null", {{"XDG_DATA_HOME", "/nonexistent"}, {"XDG_DATA_DIRS", "/nonexistent"}}});
    // An empty list is status 1, like a search without hits, whereas a search in a missing folder
    // ends with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // --list takes no search word, so giving one is a usage error.
    EXPECT_EQ(ara({"--list", "kelime"}).status, 2);
}
