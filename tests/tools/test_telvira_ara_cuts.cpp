// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line search's output form and what it says when it could not search all that was
// asked: hits ended by NUL with --null, every cut on standard error, exit status 2 for each.
#include <gtest/gtest.h>

#include "RunProgram.h"
#include "TempDataFolder.h"

using namespace telvira;

namespace {

test::ProgramRun ara(std::vector<std::string> args) {
    return test::runProgram(std::string(TELVIRA_BIN_DIR) + "/telvira-ara", args);
}

// Title, two preface lines, then the lines given, in Windows-1254 with CR LF.
std::string chapter(int n, const std::string& body) {
    return std::to_string(n) + ". Sure\r\nbir\r\niki\r\n" + body;
}

std::string repeated(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += line;
    return s;
}

} // namespace

TEST(TelviraAraOutput, NullEndsEveryHitSoThatALoneLineFeedStaysInside) {
    test::TempDataFolder d;
    d.writeStandardIndex(1);
    // A lone LF is an ordinary character: the second line is one hit that holds it.
    d.writeBytes("1.dos", chapter(1, "1. ilk ayet\r\n2. yar\xFD\nm ayet\r\n3. son\r\n"));
    const std::string data = d.dataFolder().string();
    const std::string nul(1, '\0');
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--data", data, "--chapter", "1", "ayet"}, "1. ilk ayet\n2. yarı\nm ayet\n"},
        {{"--data", data, "--chapter", "1", "--null", "ayet"},
         "1. ilk ayet" + nul + "2. yarı\nm ayet" + nul},
        {{"--data", data, "--null", "--chapter", "1", "?\n?"}, "2. yarı\nm ayet" + nul},
        {{"--null", "--data", data, "--chapter", "1", "yok"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        auto r = ara(c.args);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, c.out.empty() ? 1 : 0) << r.err;
    }
    auto help = ara({"--help"});
    EXPECT_NE(help.out.find("--null"), std::string::npos);
    EXPECT_NE(help.out.find("LF"), std::string::npos);
}

TEST(TelviraAraOutput, EveryCutIsSaidAndEndsWithStatusTwo) {
    test::TempDataFolder d;
    const std::string data = d.dataFolder().string();
    d.writeStandardIndex(3);
    d.writeBytes("1.dos", chapter(1, "1. ayet\r\n"));
    // One line more than a line list holds: the last line is cut off.
    d.writeBytes("2.dos", chapter(2, repeated("x\r\n", 32764) + "son ayet\r\n"));
    std::filesystem::create_directory(d.dataFolder() / "3.dos"); // there, but no file to read

    test::TempDataFolder full;
    full.writeStandardIndex(2);
    full.writeBytes("1.dos", chapter(1, repeated("ayet\r\n", 20000)));
    full.writeBytes("2.dos", chapter(2, repeated("ayet\r\n", 20000)));

    // What is said of each file that could not be searched whole, before the count.
    const std::string cut =
        "telvira-ara: Sure dosyası çok uzun, fazlası alınmadı: " + data + "/2.dos\n";
    const std::string folder = "telvira-ara: Sure dosyası okunamadı: " + data + "/3.dos (klasör)\n";
    const auto missing = [](const std::string& where, const std::string& which, int n) {
        return "telvira-ara: " + std::to_string(n) + " sure dosyası bulunamadı: " + which + " (" +
               where + ")\n";
    };

    test::TempDataFolder longIndex;
    std::string index;
    for (int i = 1; i <= 32800; ++i)
        index += std::to_string(i) + ". Sure\r\n";
    longIndex.writeBytes("data.dos", index);
    longIndex.writeBytes("1.dos", chapter(1, "1. ayet\r\n"));
    const std::string indexPath = (longIndex.dataFolder() / "data.dos").string();

    const struct {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"--data", data, "--chapter", "1", "ayet"}, 0, "1. ayet\n", "1 kayıt bulundu.\n"},
        {{"--data", data, "ayet"},
         2,
         "1. Sure - 1. ayet\n",
         cut + folder + missing(data, "4-114", 111) +
             "1 kayıt bulundu. 112 sure dosyası okunamadı. 1 sure dosyası çok uzun, fazlası "
             "aranmadı.\n"},
        {{"--data", data, "--chapter", "2", "son"},
         2,
         "",
         cut + "0 kayıt bulundu. 1 sure dosyası çok uzun, fazlası aranmadı.\n"},
        {{"--data", data, "--chapter", "3", "ayet"},
         2,
         "",
         folder + "0 kayıt bulundu. 1 sure dosyası okunamadı.\n"},
        // Past the window's 32,767 hits: the command line keeps no hit list.
        {{"--data", full.dataFolder().string(), "--null", "ayet"},
         2,
         repeated("1. Sure - ayet" + std::string(1, '\0'), 20000) +
             repeated("2. Sure - ayet" + std::string(1, '\0'), 20000),
         missing(full.dataFolder().string(), "3-114", 112) +
             "40000 kayıt bulundu. 112 sure dosyası okunamadı.\n"},
        // The index cut leaves chapters out of the choice, not out of the all-chapters search.
        {{"--data", longIndex.dataFolder().string(), "--chapter", "1", "ayet"},
         0,
         "1. ayet\n",
         "telvira-ara: Sure listesi çok uzun, fazlası alınmadı: " + indexPath +
             "\n1 kayıt bulundu.\n"},
        {{"--data", longIndex.dataFolder().string(), "--chapter", "32790", "ayet"},
         2,
         "",
         "telvira-ara: Sure listesi çok uzun, fazlası alınmadı: " + indexPath +
             "\ntelvira-ara: Sure listede yok: 32790\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back() + " in " + c.args[1]);
        auto r = ara(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}
