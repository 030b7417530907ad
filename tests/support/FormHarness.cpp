// SPDX-License-Identifier: GPL-3.0-or-later
// Test harness helpers.
#include "FormHarness.h"

#include "core/text/ChapterNumber.h"

namespace telvira::test {

// The result has 3 + verses lines, with verse k at index k + 2; a verses of 0 leaves just the
// title and preface.
std::vector<std::u16string> FormHarness::chapterLines(int n, int verses) {
    std::vector<std::u16string> lines{decimalText(n) + u". Sure " + decimalText(n) + u" başlığı",
                                      u"Önsöz bir", u"Önsöz iki"};
    for (int k = 1; k <= verses; ++k)
        lines.push_back(decimalText(k) + u". ayet " + decimalText(k) + u" metni");
    return lines;
}

void FormHarness::writeSmallCorpus(int count) {
    data.writeStandardIndex(count);
    // n % 5 keeps the counts between 3 and 7: chapter 4 gets 7 verses, chapter 5 gets 3.
    for (int n = 1; n <= count; ++n)
        writeChapter(n, 3 + n % 5);
}

} // namespace telvira::test
