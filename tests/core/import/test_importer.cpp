// SPDX-License-Identifier: GPL-3.0-or-later
// The importer's parsers in-process: every kind of bad input gets its message at its line,
// and the streaming read keeps its line rule and its bounds whatever the chunks.
#include <gtest/gtest.h>

#include <cstring>

#include "core/import/Importer.h"
#include "core/import/InputFile.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/SystemError.h"
#include "core/text/Utf.h"

using namespace telvira;
using namespace telvira::import;

namespace {

// The line part is left out when the line is 0, as for a problem that belongs to the whole input:
// "girdi.txt: girdide hiç ayet yok" against "girdi.txt:2: ...".
std::string formatted(const Problem& p) {
    return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : "") + ": " + p.message;
}

// Reads the names (if any) and the verses; the problems as the tool prints them.
std::vector<std::string> problemsOf(const std::string& input, const std::string& names = "",
                                    bool utf8 = false) {
    Importer importer(utf8);
    std::string error;
    // Empty names stand for no names file at all, so no read of that kind takes place; otherwise
    // the names go in before the verses, into the same importer.
    if (!names.empty()) {
        EXPECT_TRUE(importer.read(names, "adlar.txt", InputKind::Names, error)) << error;
    }
    // A malformed line is no failure of read(): it still returns true, and the mistake comes out
    // of problems() once check() has returned false. Only a source that cannot be read, or a line
    // past the bound, makes read() itself fail.
    EXPECT_TRUE(importer.read(input, "girdi.txt", InputKind::Verses, error)) << error;
    std::vector<std::string> out;
    if (!importer.check()) {
        for (const auto& p : importer.problems())
            out.push_back(formatted(p));
    }
    return out;
}

// Decodes and splits the file's bytes, so that the tests compare lines of text and need not spell
// out encoded letters or line ends.
std::vector<std::u16string> linesOf(const DataFile& f) {
    return splitLines(decodeDataFile(f.bytes));
}

} // namespace

// Each row is one pair of inputs and the one message it must bring, run through a fresh importer
// so that no row sees the chapters or names of another.
TEST(Importer, BadInputGetsItsMessageAtItsLine) {
    const struct {
        const char* name;
        std::string input;
        std::string names; // no names file when empty
        std::string message;
    } cases[] = {
        {"a line without the second bar", "1|1|a\n1|2\n", "",
         "girdi.txt:2: satır sure|ayet|metin biçiminde değil"},
        {"a chapter that is no number", "x|1|a\n", "",
         "girdi.txt:1: sure numarası bir sayı değil; satır sure|ayet|metin biçiminde olmalı"},
        {"a verse that is no number", "1|-1|a\n", "",
         "girdi.txt:1: ayet numarası bir sayı değil; satır sure|ayet|metin biçiminde olmalı"},
        {"chapter 0", "0|1|a\n", "", "girdi.txt:1: sure numarası 1 ile 114 arasında olmalı: 0"},
        {"chapter 115", "1|1|a\n115|1|a\n", "",
         "girdi.txt:2: sure numarası 1 ile 114 arasında olmalı: 115"},
        {"a first verse that is not 1", "3|2|a\n", "", "girdi.txt:1: sure 3, ayet 2: eksik ayet 1"},
        {"a gap", "1|1|a\n# not counted\n1|4|d\n", "",
         "girdi.txt:3: sure 1, ayet 4: eksik ayet 2-3"},
        {"a duplicate", "1|1|a\n2|1|a\n1|1|b\n", "",
         "girdi.txt:3: sure 1, ayet 1: bu ayet ikinci kez geçiyor (ilki 1. satırda)"},
        {"out of order", "1|1|a\n1|3|c\n1|2|b\n", "",
         "girdi.txt:3: sure 1, ayet 2: ayetler sırasız (önceki ayet 3)"},
        {"a verse number too large for a chapter", "1|40000|a\n", "",
         "girdi.txt:1: sure 1, ayet 40000: ayet numarası çok büyük (en çok 32764)"},
        {"a preface after a verse", "1|1|a\n1|0|ö\n", "",
         "girdi.txt:2: sure 1, ayet 0: önsöz satırı ayetlerden önce gelmeli"},
        {"a third preface", "1|0|a\n1|0|b\n1|0|c\n", "",
         "girdi.txt:3: sure 1, ayet 0: bir surenin en çok iki önsöz satırı olur"},
        {"a character Windows-1254 cannot hold", "1|1|ok\n1|2|Ba\xC4\x9F ve \xC4\x81\n", "",
         "girdi.txt:2: Windows-1254'te olmayan karakter: U+0101 'ā'; bu harfleri yazmak için "
         "--utf8 kullanın (UTF-8 dosyalar)"},
        {"input that is not UTF-8", "1|1|Ba\xFE\n", "",
         "girdi.txt:1: geçersiz UTF-8; girdi UTF-8 olmalı"},
        {"no verses at all", "# yalnız yorum\n\n", "", "girdi.txt: girdide hiç ayet yok"},
        // Windows-1254 bytes of this file would be well-formed UTF-8, and read as such.
        {"Windows-1254 that would read as UTF-8", "1|1|\"\xC4\xB0\xE2\x80\x9D\"\n", "",
         "girdi.txt:1: 1.dos Windows-1254 yazılınca okuyucu onu UTF-8 sanar (metnin her özel "
         "harfi UTF-8'e benziyor); --utf8 ile yazın"},
        {"a malformed name line", "1|1|a\n", "1 Açılış\n",
         "adlar.txt:1: satır numara|ad biçiminde değil"},
        {"a name for chapter 115", "1|1|a\n", "# ad\n115|Fazla\n",
         "adlar.txt:2: sure numarası 1 ile 114 arasında olmalı: 115"},
        {"a name given twice", "1|1|a\n", "1|Bir\n1|Yine\n",
         "adlar.txt:2: sure 1 adı ikinci kez veriliyor (ilki 1. satırda)"},
        {"a name that begins with a digit", "1|1|a\n", "1| 2 Kral\n",
         "adlar.txt:1: sure 1 adı rakamla başlayamaz (okuyucu onu sure numarasına katar)"},
        {"an empty name", "1|1|a\n", "1| \n", "adlar.txt:1: sure 1 için ad boş"},
        {"an empty title", "1|1|a\n", "1|Ad| \n",
         "adlar.txt:1: sure 1 için başlık boş (üçüncü alan verilirse dolu olmalı)"},
        {"a name Windows-1254 cannot hold", "1|1|a\n", "1|Ā\n",
         "adlar.txt:1: Windows-1254'te olmayan karakter: U+0100 'Ā'; bu harfleri yazmak için "
         "--utf8 kullanın (UTF-8 dosyalar)"},
        {"a title Windows-1254 cannot hold", "1|1|a\n", "1|Ad|Ā\n",
         "adlar.txt:1: Windows-1254'te olmayan karakter: U+0100 'Ā'; bu harfleri yazmak için "
         "--utf8 kullanın (UTF-8 dosyalar)"},
        {"a names line of four fields", "1|1|a\n", "1|Ad|Başlık|fazla\n",
         "adlar.txt:1: satırda en çok üç alan olur: numara|ad|başlık"},
        {"a names file that is not UTF-8", "1|1|a\n", "1|A\xE7\xFDl\xFD\xFE\n",
         "adlar.txt:1: geçersiz UTF-8; dosya UTF-8 olmalı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The utf8 argument keeps its default of false, which the Windows-1254 rows rely on: they
        // expect to be told to use --utf8.
        const auto problems = problemsOf(c.input, c.names);
        // The message only has to be among the problems, whole and exact, so a row still passes
        // when its input brings others too. On failure the first problem is shown as a lead.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.message), problems.end())
            << (problems.empty() ? "no problem" : problems.front());
    }
}

// Feeds the same bytes through the callback form of read() in pieces of several sizes; each size
// must give the same two chapter files.
TEST(Importer, LinesAndTheirEndsAreTheSameWhateverTheChunks) {
    // CR LF split between two chunks, CR alone, LF alone, a mark, no final line end.
    const std::string input = "\xEF\xBB\xBF"
                              "1|1|bir\r\n1|2|iki\r1|3|üç\n\n# yorum\r\n2|0|ön söz\r\n2|1|son";
    // Holds two entries for each chunk size, chapter 1 and then chapter 2, which is why the loop
    // below goes in steps of two.
    std::vector<std::vector<std::u16string>> seen;
    // Size 1 cuts every CR LF, the three-byte mark at the start and each multi-byte letter; the
    // last size hands over the whole input at once.
    for (size_t chunk : {size_t(1), size_t(2), size_t(7), input.size()}) {
        SCOPED_TRACE(chunk);
        Importer importer(false);
        std::string_view rest = input;
        std::string error;
        ASSERT_TRUE(importer.read(
            [&](char* buffer, size_t room) {
                // The smallest of the three keeps the copy inside both the reader's buffer and
                // what is left of the input. Once the input is used up this gives 0, and that
                // tells the reader it has reached the end.
                const size_t n = std::min({room, chunk, rest.size()});
                std::memcpy(buffer, rest.data(), n);
                rest.remove_prefix(n);
                return static_cast<long>(n);
            },
            "girdi.txt", InputKind::Verses, error));
        ASSERT_TRUE(importer.check());
        // Three verses in chapter 1 and one in chapter 2; the preface line "2|0|ön söz" is not
        // counted.
        EXPECT_EQ(importer.verseCount(), 4);
        seen.push_back(linesOf(importer.file(0)));
        seen.push_back(linesOf(importer.file(1)));
    }
    for (size_t i = 0; i < seen.size(); i += 2) {
        // Verses start on the fourth line: a title and two preface places come first, and a place
        // without a preface holds two spaces. Chapter 1 has both places blank, chapter 2 only the
        // second.
        EXPECT_EQ(seen[i], (std::vector<std::u16string>{u"1. Sure", u"  ", u"  ", u"1. bir",
                                                        u"2. iki", u"3. üç"}));
        EXPECT_EQ(seen[i + 1],
                  (std::vector<std::u16string>{u"2. Sure", u"ön söz", u"  ", u"1. son"}));
    }
}

TEST(Importer, InputPastItsBoundStopsWithoutHoldingIt) {
    // A line longer than a chapter file can hold ends the read as soon as it passes the bound.
    Importer importer(false);
    // Counts the bytes handed over, to show that the read stopped near its bound and not merely
    // that it failed in the end.
    size_t given = 0;
    std::string error;
    EXPECT_FALSE(importer.read(
        [&](char* buffer, size_t room) {
            // Fills all the room offered and never gives a line end or an end of input, so nothing
            // but the bound on a line can stop this read.
            std::memset(buffer, 'a', room);
            given += room;
            return static_cast<long>(room);
        },
        "-", InputKind::Verses, error));
    EXPECT_EQ(error, "çok büyük (1. satır 16 MiB sınırını aşıyor)");
    // The reader learns that the line is too long only after taking a piece, so it may overshoot
    // the bound, but by no more than 64 KiB.
    EXPECT_LE(given, Importer::kMaxLineBytes + 64 * 1024);

    // Endless mistakes are counted, but only the first ones are kept.
    Importer wrong(false);
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += "x\n";
    ASSERT_TRUE(wrong.read(lines, "girdi.txt", InputKind::Verses, error));
    EXPECT_FALSE(wrong.check());
    // The count is exact: one problem for each of the 3000 lines without a bar, and nothing on top
    // for an input that turns out to hold no verse.
    EXPECT_EQ(wrong.problemCount(), 3000u);
    EXPECT_EQ(wrong.problems().size(), Importer::kKeptProblems);

    // A failing source keeps its own cause.
    Importer failing(false);
    // A negative return means failure, with the cause in errno. The reader has to take errno
    // before any other call can change it, or the message would name the wrong cause.
    EXPECT_FALSE(failing.read(
        [](char*, size_t) {
            errno = EIO;
            return -1L;
        },
        "girdi.txt", InputKind::Verses, error));
    EXPECT_EQ(error, "okunamadı: " + systemErrorText(EIO));
}

TEST(Importer, TitlesMissingChaptersAndEncodingReports) {
    Importer importer(false);
    std::string error;
    ASSERT_TRUE(
        importer.read("1|Açılış|Açılış Suresi\n2|İnek\n", "adlar.txt", InputKind::Names, error));
    std::string input;
    // These nine chapters and the 98 from 17 to 114 leave out 5, 9 to 12, 14 and 16, so the report
    // has to show both single chapters and a run.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 13, 15})
        input += std::to_string(n) + "|1|a\n";
    for (int n = 17; n <= 114; ++n)
        input += std::to_string(n) + "|1|a\n";
    ASSERT_TRUE(importer.read(input, "girdi.txt", InputKind::Verses, error));
    ASSERT_TRUE(importer.check());
    // Neighbouring chapters are joined into a range with an en dash, while one standing alone is
    // given as a bare number.
    EXPECT_EQ(importer.missingChapters(), "5, 9\u201312, 14, 16");
    // The title line differs from the menu line only when a title is given.
    EXPECT_EQ(linesOf(importer.file(0)).front(), u"Açılış Suresi");
    EXPECT_EQ(linesOf(importer.file(1)).front(), u"2. İnek");
    // Chapter files are found by chapter number less one, whether or not others are missing, and
    // the index comes after them at kChapters. Its lines use the menu name even where a title was
    // given, and there is one for each chapter present: 9 + 98 = 107.
    const auto index = linesOf(importer.file(kChapters));
    EXPECT_EQ(index.front(), u"1. Açılış");
    EXPECT_EQ(index.size(), 107u);
    EXPECT_FALSE(importer.hadInvalidUtf8(InputKind::Verses));

    Importer all(false);
    input.clear();
    for (int n = 1; n <= 114; ++n)
        input += std::to_string(n) + "|1|a\n";
    ASSERT_TRUE(all.read(input, "girdi.txt", InputKind::Verses, error));
    ASSERT_TRUE(all.check());
    EXPECT_EQ(all.missingChapters(), "");

    Importer latin(false);
    // Bytes that are not UTF-8 do not stop the read; they fail check() and set a flag for this
    // kind of input alone, so the names, never read here, stay unmarked.
    ASSERT_TRUE(latin.read("1|1|\xDE\xFD\xF0\n", "girdi.txt", InputKind::Verses, error));
    EXPECT_FALSE(latin.check());
    EXPECT_TRUE(latin.hadInvalidUtf8(InputKind::Verses));
    EXPECT_FALSE(latin.hadInvalidUtf8(InputKind::Names));
}

// Warnings do not make check() fail, unlike problems, and are kept in a list and a count of their
// own.
TEST(Importer, LikelyMistakesAreWarnedAndWrittenAsGiven) {
    const std::string repeated =
        ": metin kendi ayet numarasıyla başlıyor; numara satırda iki kez görünür";
    // A verse's number is recognised after leading spaces, with or without a dot, and even as the
    // whole text. It is compared as a whole number: "10 kişi" in verse 1 begins with the digit 1
    // but brings no warning.
    const struct {
        std::string input;
        std::vector<std::string> warnings;
    } cases[] = {
        {"1|1|\n1|2| \t\n",
         {"girdi.txt:1: sure 1, ayet 1: metin boş", "girdi.txt:2: sure 1, ayet 2: metin boş"}},
        {"1|1|1. bir\n1|2| 2 iki\n1|3|3\n",
         {"girdi.txt:1: sure 1, ayet 1" + repeated, "girdi.txt:2: sure 1, ayet 2" + repeated,
          "girdi.txt:3: sure 1, ayet 3" + repeated}},
        // An empty preface keeps its place; another number is the text's own.
        {"1|0|\n1|1|10 kişi\n1|2|1. değil\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Importer importer(false);
        std::string error;
        ASSERT_TRUE(importer.read(c.input, "girdi.txt", InputKind::Verses, error));
        ASSERT_TRUE(importer.check());
        std::vector<std::string> warnings;
        for (const auto& w : importer.warnings())
            warnings.push_back(formatted(w));
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(importer.warningCount(), c.warnings.size());
        // Each line of these inputs ends in a line feed, so their number is the number of verses,
        // less one where a preface leads: the last row has 3 lines and 2 verses. Verses with an
        // empty text still count.
        EXPECT_EQ(importer.verseCount(), std::count(c.input.begin(), c.input.end(), '\n') -
                                             (c.input.starts_with("1|0|") ? 1 : 0));
    }
}

TEST(Importer, UTF16InputIsToldByItsZerosAndShownItsConversion) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain C string would end. An octal escape
    // takes at most three digits, so "\0001" is a zero byte followed by the character 1.
    const struct {
        std::string bytes;
        // The name goes straight into the iconv command of the hint. With a byte order mark it is
        // plain "UTF-16", as iconv reads the order from the mark; without one the order has to be
        // named. Empty means not taken for UTF-16.
        std::string form;
    } cases[] = {
        {"1\0|\0001\0|\0a\0\n\0"s, "UTF-16LE"},
        {"\0001\0|\0001\0|\0a\0\n"s, "UTF-16BE"},
        {"\xFF\xFE"s + "1\0|\0"s, "UTF-16"},
        {"1|1|a\n", ""},
        {"1\0"s, ""}, // too short to tell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Importer importer(false);
        std::string error;
        ASSERT_TRUE(importer.read(c.bytes, "girdi.txt", InputKind::Verses, error));
        EXPECT_EQ(importer.utf16Form(InputKind::Verses), c.form);
        const auto report = problemReport(importer, "girdi.txt", "", 20);
        const std::string hint = "girdi.txt UTF-16 görünüyor; UTF-8'e şöyle çevirin: iconv -f " +
                                 c.form + " -t UTF-8 girdi.txt > girdi-utf8.txt";
        // The hint must be a report line of its own and come exactly once, however many lines of
        // the input were found bad.
        EXPECT_EQ(std::count(report.begin(), report.end(), hint), c.form.empty() ? 0 : 1);
        // Not taken for Windows-1254 as well.
        EXPECT_EQ(std::count_if(report.begin(), report.end(),
                                [](const std::string& l) {
                                    return l.find("WINDOWS-1254") != std::string::npos;
                                }),
                  0);
    }
}

TEST(SystemError, EveryCauseIsSaidInTurkishOrByItsNumber) {
    // EACCES and EPERM share one text. ENOMEDIUM and 0 show the fallback for codes without a text
    // of their own: the bare number, never the system's wording.
    const struct {
        int error;
        std::string text;
    } cases[] = {
        {EACCES, "izin yok"},
        {EPERM, "izin yok"},
        {EROFS, "dosya sistemi salt okunur"},
        {ENOSPC, "diskte yer kalmadı"},
        {EDQUOT, "disk kotası doldu"},
        {ENOENT, "böyle bir dosya ya da klasör yok"},
        {ENOTDIR, "yolun bir parçası klasör değil"},
        {EEXIST, "bu adda bir dosya ya da klasör zaten var"},
        {EBUSY, "dosya ya da klasör kullanımda"},
        {EIO, "giriş/çıkış hatası (disk ya da aygıt)"},
        {ENOMEDIUM, "sistem hatası " + std::to_string(ENOMEDIUM)},
        {0, "sistem hatası 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;
    // The system's own (English) text never shows through.
    for (int e = 1; e < 134; ++e)
        EXPECT_NE(systemErrorText(e), strerror(e)) << e;
}
