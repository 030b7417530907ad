// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-import: a verse list becomes a data folder that reads back verse for verse, and bad
// input gets its message with nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "FormHarness.h"
#include "RunProgram.h"
#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/Utf.h"

using namespace telvira;
using test::FormHarness;

namespace {

// Runs telvira-import as a separate process on small input files and looks at what it leaves on
// disk. The first test imports a verse list in each encoding, opens the result in the form and
// reads every verse back, then imports again over the filled folder. The other two give it bad
// input or bad arguments and check the message, the status and that the folder "out" was not made.
// The tool runs with the scratch folder as its working directory there, so messages hold short
// relative names.
const std::string kTool = std::string(TELVIRA_BIN_DIR) + "/telvira-import";

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Binary mode keeps CR LF as it is, so line ends can be compared. A file that cannot be opened
// reads as an empty text.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Relative names given to the tool are read from dir.
test::RunSettings inFolder(const std::filesystem::path& dir) {
    test::RunSettings settings;
    settings.workingDirectory = dir;
    return settings;
}

struct Verse {
    int chapter, verse;
    std::u16string text;
};

struct ChapterSeen {
    std::u16string title;
    std::vector<std::u16string> lines; // the chapter's lines as loaded
};

} // namespace

TEST(TelviraImport, EveryVerseReadsBackAsGivenInBothEncodings) {
    // Input with a byte-order mark, CR LF and LF line ends, comments and empty lines.
    const std::vector<Verse> verses = {
        {1, 1, u"Hamd âlemlerin Rabbine."},
        {1, 2, u"İkinci: “söz” – şöyle… ÇÖĞÜŞİ"},
        {1, 3, u"a | b | c"},
        {2, 1, u" baştaki ve sondaki boşluk "},
        {2, 2, u""},
        {2, 3, u"üç"},
        {114, 1, u"Son sure, tek ayet: ığüşöç"},
    };
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::u16string extra; // text only UTF-8 can hold
    } modes[] = {{"Windows-1254", {}, u"€‰"}, {"UTF-8", {"--utf8"}, u"ā ǧ 😀"}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        FormHarness h;
        const auto scratch = h.data.programFolder();
        std::string input = "\xEF\xBB\xBF# chapter|verse|text\r\n\r\n2|0|Önsöz satırı\n";
        for (const auto& v : verses) {
            input += std::to_string(v.chapter) + "|" + std::to_string(v.verse) + "|" +
                     toUtf8(v.text + (v.chapter == 114 ? mode.extra : u"")) + "\r\n";
        }
        writeFile(scratch / "girdi.txt", input);
        writeFile(scratch / "adlar.txt", "# numara|ad\n1|Açılış\n114 | Son \n");
        std::vector<std::string> args = mode.options;
        args.insert(args.end(), {"--names", (scratch / "adlar.txt").string(),
                                 (scratch / "girdi.txt").string(), h.data.dataFolder().string()});
        test::ProgramRun r = test::runProgram(kTool, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "3 sure, 7 ayet yazıldı: " + h.data.dataFolder().string() + " (" +
                             mode.name + ")\n");
        // The chapters the input leaves out are named, and still written.
        // The empty verse is said, and written all the same.
        EXPECT_EQ(r.err, "telvira-import: " + (scratch / "girdi.txt").string() +
                             ":8: sure 2, ayet 2: metin boş\n"
                             "telvira-import: Girdide olmayan sureler: 3\u2013113\n");
        // The index and all 114 chapter files, and no temporary file left behind.
        auto entries = std::filesystem::directory_iterator(h.data.dataFolder());
        EXPECT_EQ(std::distance(begin(entries), end(entries)), 115);

        h.start();
        MainForm& f = h.form;
        ASSERT_EQ(f.chapterSelector.count(), 3) << toUtf8(f.statusLine.caption());
        EXPECT_EQ(f.chapterSelector.item(0), u"1. Açılış");
        EXPECT_EQ(f.chapterSelector.item(1), u"2. Sure");
        EXPECT_EQ(f.chapterSelector.item(2), u"114. Son");
        const std::vector<std::vector<std::u16string>> expected = {
            {u"1. Açılış", u"  ", u"  ", u"1. Hamd âlemlerin Rabbine.",
             u"2. İkinci: “söz” – şöyle… ÇÖĞÜŞİ", u"3. a | b | c"},
            {u"2. Sure", u"Önsöz satırı", u"  ", u"1.  baştaki ve sondaki boşluk ", u"2. ",
             u"3. üç"},
            {u"114. Son", u"  ", u"  ", u"1. Son sure, tek ayet: ığüşöç" + mode.extra},
        };
        for (int16_t i = 0; i < 3; ++i) {
            f.chooseChapter(i);
            EXPECT_EQ(f.lineLists().chapterLines().entries(), expected[i]);
            ASSERT_EQ(f.verseSelector.count(), static_cast<int16_t>(expected[i].size() - 2));
            for (int16_t k = 1; k < f.verseSelector.count(); ++k) {
                f.chooseVerse(k);
                EXPECT_EQ(f.pane.text(), expected[i][0] + u"\r\n\r\n" + expected[i][k + 2]);
            }
        }
        // Every chapter file exists, so a search of all chapters reads them all.
        f.chooseScope(0);
        f.typeSearchWord(u"ş");
        f.click(f.searchButton);
        EXPECT_EQ(f.statusLine.caption(), u"3 kayıt bulundu.");

        // Once the folder holds data only --force writes there again, and then it replaces it.
        writeFile(scratch / "yeni.txt", "5|1|yeni\n");
        std::vector<std::string> again = mode.options;
        again.insert(again.end(), {(scratch / "yeni.txt").string(), h.data.dataFolder().string()});
        r = test::runProgram(kTool, again);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("klasörde veri dosyaları var"), std::string::npos) << r.err;
        EXPECT_NE(readFile(h.data.dataFolder() / "1.dos").find("Hamd"), std::string::npos);
        again.push_back("--force");
        r = test::runProgram(kTool, again);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(h.data.dataFolder() / "data.dos"), "5. Sure\r\n");
        EXPECT_EQ(readFile(h.data.dataFolder() / "1.dos"), "1. Sure\r\n  \r\n  \r\n");
    }
}

TEST(TelviraImport, BadInputGetsItsMessageAndNothingIsWritten) {
    const struct {
        const char* name;
        std::string input;
        std::string names; // no names file when empty
        std::vector<std::string> options;
        // In these cases 1 goes with errors in the text of the input and 2 with wrong arguments.
        // The loop also uses it to decide whether a folder is passed.
        int status;
        std::string message; // a line of standard error, after the file name
    } cases[] = {
        {"a line without the second bar",
         "1|1|a\n1|2\n",
         "",
         {},
         1,
         "girdi.txt:2: satır sure|ayet|metin biçiminde değil"},
        {"input that is not UTF-8",
         "1|1|Ba\xFE\n",
         "",
         {},
         1,
         "girdi.txt:1: geçersiz UTF-8; girdi UTF-8 olmalı"},
        // The rest of the input's errors are checked in-process, in import/test_importer.cpp.
        {"no folder given",
         "1|1|a\n",
         "",
         {"--utf8", "--"},
         2,
         "bir girdi dosyası ve bir klasör verilmeli"},
        {"an unknown option", "1|1|a\n", "", {"--utf-8"}, 2, "bilinmeyen seçenek: --utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataFolder scratch;
        const auto dir = scratch.programFolder();
        writeFile(dir / "girdi.txt", c.input);
        std::vector<std::string> args = c.options;
        if (!c.names.empty()) {
            writeFile(dir / "adlar.txt", c.names);
            args.insert(args.end(), {"--names", "adlar.txt"});
        }
        args.push_back("girdi.txt");
        // The argument errors get no folder: in one case its absence is the error itself, and in
        // the other the unknown option is reported although the folder is missing too.
        if (c.status == 1)
            args.push_back("out");
        test::ProgramRun r = test::runProgram(kTool, args, inFolder(dir));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        // The line feed ties the message to the end of its line, so extra words after it fail;
        // other lines may stand before or after it.
        EXPECT_NE(r.err.find("telvira-import: " + c.message + "\n"), std::string::npos) << r.err;
        if (c.status == 1) {
            EXPECT_NE(r.err.find(" hata; hiçbir dosya yazılmadı.\n"), std::string::npos);
        }
        // Input that is not UTF-8 is shown how to convert it.
        EXPECT_EQ(r.err.find("iconv -f WINDOWS-1254 -t UTF-8 girdi.txt > girdi-utf8.txt\n") !=
                      std::string::npos,
                  c.input.find('\xFE') != std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
}

TEST(TelviraImport, UsesOnlyTheInputsItIsGiven) {
    test::TempDataFolder scratch;
    const auto dir = scratch.programFolder();
    writeFile(dir / "girdi.txt", "1|1|a\n");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string errStart;
        std::filesystem::path input = "/dev/null";
    } cases[] = {
        {{"yok.txt", "out"}, 2, "telvira-import: girdi dosyası bulunamadı: yok.txt"},
        {{"--names", "yok.txt", "girdi.txt", "out"},
         2,
         "telvira-import: ad dosyası bulunamadı: yok.txt"},
        {{"girdi.txt", "girdi.txt"}, 2, "telvira-import: klasör değil: girdi.txt"},
        {{"girdi.txt", "out", "--names"}, 2, "telvira-import: --names bir dosya adı ister"},
        {{".", "out"}, 2, "telvira-import: girdi dosyası bir dosya değil: ."},
        // Nothing but a plain file is opened, so a FIFO without a writer cannot hold the run.
        {{"fifo", "out"}, 2, "telvira-import: girdi dosyası bir dosya değil: fifo"},
        {{"--names", "fifo", "girdi.txt", "out"},
         2,
         "telvira-import: ad dosyası bir dosya değil: fifo"},
        {{"/dev/zero", "out"}, 2, "telvira-import: girdi dosyası bir dosya değil: /dev/zero"},
        // Standard input is read as it comes and given up past the bound.
        {{"-", "out"},
         2,
         "telvira-import: standart girdi çok büyük (1. satır 16 MiB sınırını aşıyor)",
         "/dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        test::RunSettings settings = inFolder(dir);
        settings.input = c.input;
        test::ProgramRun r = test::runProgram(kTool, c.args, settings);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    }
    EXPECT_EQ(readFile(dir / "girdi.txt"), "1|1|a\n");

    test::ProgramRun help = test::runProgram(kTool, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("sure|ayet|metin"), std::string::npos);
    EXPECT_NE(help.out.find("--utf8"), std::string::npos);
    test::ProgramRun version = test::runProgram(kTool, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "telvira-import 1.1\n");
    // Help that cannot be written is a failure, said as such.
    for (const char* option : {"--help", "--version"}) {
        const test::ProgramRun full =
            test::runProgram("/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", kTool, option});
        EXPECT_EQ(full.status, 2) << option;
        EXPECT_EQ(full.err, "telvira-import: standart çıktıya yazılamadı: diskte yer kalmadı\n");
    }
}

TEST(TelviraImport, APathIsTakenAndNamedAsTheKernelResolvesIt) {
    // other/link/.. is the folder above the link's target, not other.
    test::TempDataFolder scratch;
    const auto dir = std::filesystem::canonical(scratch.programFolder());
    writeFile(dir / "girdi.txt", "1|1|a\n");
    std::filesystem::create_directories(dir / "far" / "inner");
    std::filesystem::create_directories(dir / "other");
    std::filesystem::create_directory_symlink("../far/inner", dir / "other" / "link");
    const test::ProgramRun r =
        test::runProgram(kTool, {"girdi.txt", "other/link/../data"}, inFolder(dir));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "1 sure, 1 ayet yazıldı: " + (dir / "far" / "data").string() + " (Windows-1254)\n");
    EXPECT_EQ(readFile(dir / "far" / "data" / "1.dos"), "1. Sure\r\n  \r\n  \r\n1. a\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "other" / "data"));
}
