// SPDX-License-Identifier: GPL-3.0-or-later
// The three disagreeing translations the compare tests share.
#include "ThreeTranslations.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/Utf.h"

namespace telvira::test {

namespace {

using Lines = std::vector<std::u16string>;

// Encodes line by line into one string, ending lines with LF for UTF-8 and CR LF for Windows-1254.
// Binary mode keeps those line ends as they are.
void write(const std::filesystem::path& folder, const std::string& name, const Lines& lines,
           bool utf8) {
    std::string bytes;
    for (const auto& l : lines)
        bytes += utf8 ? toUtf8(l) + "\n" : encodeWindows1254(l) + "\r\n";
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

void writeTranslation(const std::filesystem::path& folder, const Lines& chapterOne,
                      const Lines& chapterTwo, bool utf8) {
    std::filesystem::create_directories(folder);
    Lines index;
    for (int i = 1; i <= 114; ++i)
        index.push_back(decimalText(i) + u". Sure " + decimalText(i));
    write(folder, "data.dos", index, utf8);
    for (int i = 1; i <= 114; ++i) {
        Lines lines{decimalText(i) + u". Sure " + decimalText(i) + u" Başlığı", u"Önsöz bir",
                    u"Önsöz iki"};
        // The last branch makes a temporary, so the whole expression yields one, a copy of the
        // chosen verses; the reference keeps it alive for the rest of the pass.
        const Lines& verses = i == 1 ? chapterOne : i == 2 ? chapterTwo : Lines{u"1. Sessiz ayet"};
        lines.insert(lines.end(), verses.begin(), verses.end());
        write(folder, std::to_string(i) + ".dos", lines, utf8);
    }
}

} // namespace

ThreeTranslations::ThreeTranslations() {
    static std::atomic<int> serial{0};
    // The process number separates test programs running side by side, the counter separates
    // objects within one. A folder left by an earlier process with the same number is cleared
    // below.
    root_ = std::filesystem::temp_directory_path() /
            ("telvira-three-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(root_);
    writeTranslation(first(),
                     {u"1. Rahmet ve şükür dolu söz.", u"2. Işık suya düştü.",
                      u"3. Gece ile gündüz.", u"4. Şükür yolu uzun."},
                     {u"1. Su akar, şükür.", u"2. Dağ taş."}, false);
    // Verse 3 is left out but 4 keeps its number, so the third verse line here is verse 4 and
    // verses cannot be paired by position.
    writeTranslation(second(),
                     {u"1. Rahmet, şükür ve söz.", u"2. Işık su üstünde.", u"4. Yol şükürle."},
                     {u"1. Akan su.", u"2. Taş ve dağ, şükür şükür."}, false);
    writeTranslation(third(),
                     {u"1. Şükür rahmete.", u"2. Su ışıkla.", u"3. Gündüz gece.", u"4. Uzun yol.",
                      u"5. Fazla ayet şükür."},
                     {u"1. Su.", u"2. Dağ."}, true);
}

ThreeTranslations::~ThreeTranslations() {
    // With an error code a failed removal is ignored; an exception leaving the destructor would
    // end the test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path ThreeTranslations::third() const {
    return systemData() / "telvira/ceviriler" / toUtf8(u"üçüncü");
}

} // namespace telvira::test
