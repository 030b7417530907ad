// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line search: output, exit status as grep's, and the same hits as the window.
#include <gtest/gtest.h>

#include "FormHarness.h"
#include "RunProgram.h"
#include "core/text/Utf.h"

using namespace telvira;

namespace {

using AraResult = test::ProgramRun;
using Args = std::vector<std::string>;

// The tests run the tool through here. Settings and program are replaced only where the
// environment or the place of the program matters, as in the search for the data folder.
AraResult ara(const Args& args, const test::RunSettings& settings = {},
              const std::filesystem::path& program = std::string(TELVIRA_BIN_DIR) +
                                                     "/telvira-ara") {
    return test::runProgram(program, args, settings);
}

// --data folder, then the rest.
Args onData(const std::filesystem::path& folder, Args rest) {
    // The list is taken by value, so the option can be put in front without touching the caller's.
    rest.insert(rest.begin(), {"--data", folder.string()});
    return rest;
}

} // namespace

TEST(TelviraAra, PrintsTheSameHitsAsTheWindowOnTheBundledData) {
    AraResult r = ara(onData(TELVIRA_SAMPLE_DATA, {"gün*ışı"}));
    ASSERT_EQ(r.status, 0) << r.err;
    test::FormHarness h;
    // The folder is emptied first because copy fails on a file that already exists, and a file
    // left over would add hits of its own. This comes before start, so the form starts on the
    // bundled data.
    std::filesystem::remove_all(h.data.dataFolder());
    std::filesystem::copy(TELVIRA_SAMPLE_DATA, h.data.dataFolder());
    h.start();
    h.form.typeSearchWord(u"gün*ışı");
    h.form.click(h.form.searchButton);
    std::string expected;
    for (const auto& hit : h.form.lineLists().hits().entries())
        expected += toUtf8(hit) + "\n";
    EXPECT_EQ(r.out, expected);
    // The tool's standard error carries the same count line as the window's status line, which
    // keeps standard output free for hits.
    EXPECT_EQ(r.err, toUtf8(h.form.statusLine.caption()) + "\n");
}

TEST(TelviraAra, ExitStatusFollowsGrep) {
    test::TempDataFolder d;
    test::FormHarness h;
    h.writeSmallCorpus(5);
    const auto data = h.data.dataFolder();
    // Status 0 stands for hits, 1 for none, 2 for a search that could not be made as asked. The
    // blank after "ayet 2 " keeps the pattern from matching a longer number such as 20. The row
    // with "--" checks the "=" form of the options and the end of options.
    const struct {
        Args args;
        int status;
        std::string out, errStart;
    } cases[] = {
        {onData(data, {"--chapter", "2", "ayet 2 "}), 0, "2. ayet 2 metni\n", "1 kayıt bulundu."},
        {onData(data, {"--chapter", "2", "yokböyle"}), 1, "", "0 kayıt bulundu."},
        {onData(data, {"[abc"}), 2, "", "telvira-ara: Geçersiz arama kalıbı."},
        {onData(data, {"--chapter", "99", "ayet"}), 2, "", "telvira-ara: Sure listede yok: 99"},
        {onData(d.programFolder() / "yok", {"ayet"}), 2, "", "telvira-ara: Veri klasörü"},
        {onData(data, {"ayet", "ayet 2"}), 2, "", "telvira-ara: tek bir kelime"},
        {onData(data, {}), 2, "", "Kullanım"},
        {{"--data=" + data.string(), "--chapter=2", "--", "ayet 2 "},
         0,
         "2. ayet 2 metni\n",
         "1 kayıt bulundu."},
        {onData(data, {"ayet", "--chapter"}), 2, "",
         "telvira-ara: --chapter seçeneğine bir sure numarası verilmeli\nKullanım"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        AraResult r = ara(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // Compares just the beginning, so the usage text and folder paths that follow are left
        // open. Output shorter than errStart fails as well.
        EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    }
    // Chapters 6..114 are missing from this folder: the hits found are printed, the status is 2.
    AraResult r = ara(onData(data, {"ayet 1 "}));
    // The status is 2 although there are hits: a search that did not reach all chapters is not
    // reported as complete. Five of 114 chapters exist, which leaves 109.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "telvira-ara: 109 sure dosyası bulunamadı: 6-114 (" + data.string() +
                         ")\n5 kayıt bulundu. 109 sure dosyası okunamadı.\n");
}

// A hit of megabytes goes out through the same small buffer, piece by piece, and a pair of
// surrogates that falls on the edge of a piece stays whole.
TEST(TelviraAra, LongHitsComeOutWholeAsUtf8) {
    test::FormHarness h;
    h.data.writeIndex({u"1. Uzun"});
    // "1. " and 16380 letters fill UTF-16 units 0 to 16382, so the surrogate pair takes units
    // 16383 and 16384, one on either side of the 2^14 edge.
    std::string line = "1. " + std::string((1 << 14) - 4, 'a') + "\xF0\x9F\x98\x80";
    for (int i = 0; i < 30000; ++i)
        line += "\xC4\x9F"; // ğ
    // The word comes at the very end, so the line has to be searched to its last letters to be a
    // hit at all.
    line += " ve";
    h.data.writeBytes("1.dos", "1. Uzun\r\nP\r\nQ\r\n" + line + "\r\n");
    const auto data = h.data.dataFolder();
    AraResult one = ara(onData(data, {"--chapter", "1", "ve"}));
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, line + "\n");
    AraResult all = ara(onData(data, {"ve"}));
    EXPECT_EQ(all.status, 2) << all.err; // the other chapter files are missing
    // A search of all chapters puts the chapter title before the hit; the search of one chapter
    // above prints the line alone.
    EXPECT_EQ(all.out, "1. Uzun - " + line + "\n");
}

TEST(TelviraAra, HelpExplainsThePatternSyntax) {
    AraResult r = ara({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("[!liste]"), std::string::npos);
    EXPECT_NE(r.out.find("#"), std::string::npos);
}

TEST(TelviraAra, ArgumentsAreDecodedAsStrictUtf8) {
    test::FormHarness h;
    h.data.writeStandardIndex(1);
    // Verse 1 holds "/" and verse 2 a NUL, the characters that the overlong forms below would give
    // if decoded loosely: C0 AF and E0 80 AF to "/", C0 80 to NUL. The length 6 is needed because
    // a plain literal would end at the NUL.
    h.data.writeChapter(
        1, {u"1. Sure", u"  ", u"  ", u"1. a/b", std::u16string(u"2. c\0d", 6), u"3. taş 1"});
    const auto data = h.data.dataFolder();
    const struct {
        Args args;
        int status;
        std::string out, err;
    } cases[] = {
        {onData(data, {"--chapter", "1", "ta\305\237"}), 0, "3. taş 1\n", "1 kayıt bulundu.\n"},
        // Overlong forms of "/" and of NUL, and a surrogate, find nothing.
        {onData(data, {"--chapter", "1", "\300\257"}), 1, "", "0 kayıt bulundu.\n"},
        {onData(data, {"--chapter", "1", "\340\200\257"}), 1, "", "0 kayıt bulundu.\n"},
        {onData(data, {"--chapter", "1", "\300\200"}), 1, "", "0 kayıt bulundu.\n"},
        {onData(data, {"--chapter", "1", "\355\240\200"}), 1, "", "0 kayıt bulundu.\n"},
        // The chapter option too: an overlong "1" names no chapter.
        {onData(data, {"--chapter", "\300\261", "a"}), 2, "",
         "telvira-ara: Sure listede yok: \xEF\xBF\xBD\xEF\xBF\xBD\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        AraResult r = ara(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // In the last row C0 B1 would loosely be "1". Instead each of its two bytes shows as a
        // replacement character in the message.
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(TelviraAra, VersionIsTheProjectsAndTheHelpSaysWhereTheDataFolderIsLookedFor) {
    AraResult r = ara({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "telvira-ara " TELVIRA_VERSION "\n");
    r = ara({"--help"});
    EXPECT_NE(r.out.find("$XDG_DATA_HOME/telvira/data"), std::string::npos);
}

TEST(TelviraAra, FindsTheUsersDataFolderOrNamesEveryPlaceItLooked) {
    // A copy of the program with no data folder beside it, as when it is installed.
    test::FormHarness h;
    // The copy has no data folder beside it, so the tool has to go on to the other places.
    const auto bin = h.data.programFolder() / "bin";
    std::filesystem::create_directory(bin);
    std::filesystem::copy_file(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", bin / "telvira-ara");
    const auto user = h.data.programFolder() / "kullanici";
    std::filesystem::create_directories(user / "telvira");
    h.writeSmallCorpus(114);
    // Moves the corpus to where XDG_DATA_HOME will point; the parent folder made above must exist
    // for the rename.
    std::filesystem::rename(h.data.dataFolder(), user / "telvira" / "data");
    test::RunSettings env;
    // All three variables are set so that data installed on the machine running the test cannot be
    // found. XDG_DATA_HOME has to stay last, since it is changed through back() below.
    env.environment = {{"HOME", h.data.programFolder().string()},
                       {"XDG_DATA_DIRS", "/yok"},
                       {"XDG_DATA_HOME", user.string()}};

    AraResult r = ara({"--chapter", "2", "ayet 2 "}, env, bin / "telvira-ara");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2. ayet 2 metni\n");

    // An empty XDG_DATA_HOME counts as unset, so the user's place becomes .local/share under HOME,
    // as the expected message shows.
    env.environment.back().second = "";
    r = ara({"ayet"}, env, bin / "telvira-ara");
    EXPECT_EQ(r.status, 2);
    const std::string root = h.data.programFolder().string();
    // The places appear in this order: beside the program, the user's folder, the system folders,
    // then share next to the program's bin.
    EXPECT_EQ(r.err, "telvira-ara: Veri klasörü bulunamadı: " + root + "/bin/data, " + root +
                         "/.local/share/telvira/data, /yok/telvira/data, " + root +
                         "/share/telvira/data\n");
}

// Help and version that cannot be written are a failure; a chapter saved as UTF-16 without
// its mark is named with a hint, since it would otherwise just find nothing.
TEST(TelviraAra, SaysWhatItCouldNotWriteOrRead) {
    const std::string program = std::string(TELVIRA_BIN_DIR) + "/telvira-ara";
    for (const char* option : {"--help", "--version"}) {
        // Writes to /dev/full fail as on a full disk. The shell is there for the redirection; the
        // program path arrives as $0 and needs no quoting in the script, and exec makes the status
        // the tool's own.
        const AraResult r = test::runProgram(
            "/bin/sh", {"-c", "exec \"$0\" " + std::string(option) + " >/dev/full", program});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.err, "telvira-ara: standart çıktıya yazılamadı: diskte yer kalmadı\n")
            << option;
    }
    test::TempDataFolder d;
    d.writeStandardIndex(1);
    std::string utf16;
    for (char c : std::string("1. Sure\r\n\xF6n\r\ns\xF6z\r\n1. ayet\r\n"))
        utf16 += std::string{c, '\0'};
    d.writeBytes("1.dos", utf16);
    const AraResult r = ara(onData(d.dataFolder(), {"--chapter", "1", "ayet"}));
    // The file was read and searched, so this is an ordinary search with no hits, status 1, with
    // the hint printed before the count.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "telvira-ara: " + (d.dataFolder() / "1.dos").string() +
                         ": bayt sırası işareti olmayan UTF-16 gibi görünüyor; UTF-8 ya da "
                         "işaretli UTF-16 olarak kaydedilmeli.\n0 kayıt bulundu.\n");
}
