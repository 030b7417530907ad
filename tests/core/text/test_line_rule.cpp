// SPDX-License-Identifier: GPL-3.0-or-later
// Where a data file's lines end: CR, CR LF, and LF alone only in a file without CR.
#include <gtest/gtest.h>

#include "core/text/LineSplitter.h"

using namespace telvira;

TEST(LineCursor, SplitsAtCrOrCrLfAndKeepsLoneLfUnlessTheFileHoldsNoCr) {
    const struct {
        std::u16string text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\r\n", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\rb\r", {u"a", u"b"}},
        {u"a\nb\r\n", {u"a\nb"}},
        {u"\r\n", {u""}},
        {u"\r\n\r\nx", {u"", u"", u"x"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"\n\r", {u"\n"}},
        {u"a\n\nb\r", {u"a\n\nb"}}, // one CR anywhere keeps every LF inside its line
        // No CR at all: LF ends lines, by the same rules for the last line.
        {u"\n", {u""}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\nb\n", {u"a", u"b"}},
        {u"a\n\n\nb\n", {u"a", u"", u"", u"b"}},
        {u"\n\nx", {u"", u"", u"x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines);
        LineCursor cursor(c.text);
        std::vector<std::u16string> walked;
        while (!cursor.atEnd())
            walked.push_back(cursor.next());
        EXPECT_EQ(walked, c.lines);
    }
}
