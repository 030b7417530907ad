// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's paths and the shared reader that reads its files.
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "core/engine/Translation.h"
#include "core/text/DataFolder.h"
#include "core/text/SharedReader.h"

using namespace telvira;

TEST(Translation, PathsLieInTheDataFolder) {
    // The folder need not exist: the test only compares the paths built from it, with the chapter
    // given as text and as a number.
    Translation d(std::filesystem::path("prog") / "data");
    EXPECT_EQ(d.indexPath(), std::filesystem::path("prog/data/data.dos"));
    EXPECT_EQ(d.chapterPath(u"7"), std::filesystem::path("prog/data/7.dos"));
    EXPECT_EQ(d.chapterPath(114), std::filesystem::path("prog/data/114.dos"));
}

TEST(SharedReader, ReadsLinesInOrderAndReportsMissingFiles) {
    test::TempDataFolder tmp;
    // Bytes FE and E7 are ş and ç in Windows-1254. CR LF counts as one line end and a lone CR as
    // another, so the blank line comes from the second CR LF, and "son" is a line though nothing
    // ends it.
    tmp.writeBytes("1.dos", "Ba\xfE\r\n\r\nik\xe7i\rson");
    SharedReader r;
    ASSERT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::Ok);
    std::vector<std::u16string> lines;
    while (!r.atEnd())
        lines.push_back(r.readLine());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"Baş", u"", u"ikçi", u"son"}));

    EXPECT_EQ(r.open(tmp.dataFolder() / "2.dos"), OpenResult::Missing);
    // After a failed open the reader is at its end, so a loop like the one above would read
    // nothing.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.open(tmp.dataFolder()), OpenResult::Unreadable);
    r.closeAll();
    r.closeAll(); // harmless when nothing is open
    EXPECT_FALSE(r.isOpen());
}

TEST(SharedReader, FilesOverTheSizeLimitAreRefusedAsTooLarge) {
    test::TempDataFolder tmp;
    std::string bytes(SharedReader::kMaxFileBytes, 'a');
    // The CR takes one byte of the limit, leaving an empty first line and a second of
    // kMaxFileBytes - 1 letters.
    bytes[0] = '\r';
    tmp.writeBytes("1.dos", bytes);
    SharedReader r;
    ASSERT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::Ok);
    EXPECT_EQ(r.readLine(), u"");
    EXPECT_EQ(r.readLine().size(), SharedReader::kMaxFileBytes - 1);
    // One byte more crosses the limit, and the refused open also leaves the earlier file closed.
    tmp.writeBytes("1.dos", bytes + "a");
    EXPECT_EQ(r.open(tmp.dataFolder() / "1.dos"), OpenResult::TooLarge);
    EXPECT_FALSE(r.isOpen());
}
