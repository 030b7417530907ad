// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-import --name: a translation written under the user's data folder by name, found
// there with no option at all.
#include <gtest/gtest.h>

#include <fstream>

#include "RunProgram.h"
#include "TempDataFolder.h"

using namespace telvira;

TEST(TelviraImportName, WritesUnderTheUsersCevirilerWhereItIsFound) {
    test::TempDataFolder d;
    const auto root = d.programFolder();
    // The stream is a temporary, destroyed at the end of this statement, so the text is written
    // out and the file closed before the importer reads it.
    std::ofstream(root / "in.txt") << "1|1|Bir ayet\n";
    const test::RunSettings env{
        {},
        "/dev/null",
        {{"XDG_DATA_HOME", (root / "xdg").string()}, {"XDG_DATA_DIRS", "/nonexistent"}}};
    const std::string bin = std::string(TELVIRA_BIN_DIR);
    auto r = test::runProgram(bin + "/telvira-import",
                              {"--name", "yeni çeviri", (root / "in.txt").string()}, env);
    // Everything after this needs the imported folder, so a failure stops the test here.
    ASSERT_EQ(r.status, 0) << r.err;
    // The name becomes the folder's own name, with its space and non-ASCII letter unchanged.
    const auto folder = root / "xdg/telvira/ceviriler/yeni çeviri";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "data.dos"));

    r = test::runProgram(bin + "/telvira-ara", {"--list", "--data", d.dataFolder().string()}, env);
    EXPECT_EQ(r.out, "varsayılan\t" + d.dataFolder().string() + "\nyeni çeviri\t" +
                         folder.string() + "\n");

    // The first element spells out its type so that the loop can deduce it for the bare braces
    // after it. In each one, bad[1] is the value given to --name.
    for (const auto& bad : {std::vector<std::string>{"--name", "a/b", "in.txt"},
                            {"--name", "..", "in.txt"},
                            {"--name", "x", "in.txt", "klasor"}}) {
        r = test::runProgram(bin + "/telvira-import", bad, env);
        EXPECT_EQ(r.status, 2) << bad[1];
    }
}
