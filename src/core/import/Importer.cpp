// SPDX-License-Identifier: GPL-3.0-or-later
// The verse-list and names parsers over one streaming line loop, and the files they make.
#include "core/import/Importer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineSplitter.h"
#include "core/text/SystemError.h"
#include "core/text/Utf.h"

namespace telvira::import {

namespace {

std::string narrow(long long n) {
    return toUtf8(decimalText(n));
}

// Joins a surrogate pair into one code point before printing it: D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = U+1F600. A surrogate without its partner is shown by its own value, and short
// values are padded to four digits.
std::string codePointText(std::u16string_view text, size_t i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Takes off spaces and tabs only. The result is a view into the caller's text, so it must not
// outlive that text.
std::u16string_view trimBlanks(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

// Blank lines and lines whose first non-blank character is # carry no data. They are still
// counted, since the caller numbers a line before it gets here, so messages keep the line numbers
// of the input.
bool skipped(std::u16string_view line) {
    std::u16string_view t = trimBlanks(line);
    return t.empty() || t.front() == u'#';
}

// A field of decimal digits, blanks around it allowed; a number too long to matter gives a
// value beyond every range checked here.
std::optional<long> number(std::u16string_view field) {
    field = trimBlanks(field);
    if (field.empty())
        return std::nullopt;
    long value = 0;
    for (char16_t c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Once the value has passed 100000000 it stops growing, so the largest result is
        // 1000000009, which fits a 32-bit long. The loop still looks at the remaining characters,
        // so a letter after many digits still makes the field no number. A sign is refused too, so
        // the result is never negative.
        value = value > 100000000 ? value : value * 10 + (c - u'0');
    }
    return value;
}

// UTF-16 read as bytes: a byte-order mark, or a zero at every other place.
std::string_view utf16FormOf(std::string_view head) {
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return "UTF-16";
    if (head.size() < 4)
        return {};
    // Plain ASCII in UTF-16LE has its zeros at the odd places: "1|" is 31 00 7C 00. One pair that
    // breaks the pattern clears the flag for good, so a letter with a nonzero high byte within the
    // head leaves the form unrecognized.
    bool zeroEven = true, zeroOdd = true;
    for (size_t i = 0; i + 1 < head.size(); i += 2) {
        zeroEven &= head[i] == '\0';
        zeroOdd &= head[i + 1] == '\0';
    }
    // When both flags hold the head is nothing but zeros, which tells no byte order, so the answer
    // is empty.
    return zeroOdd && !zeroEven ? "UTF-16LE" : zeroEven && !zeroOdd ? "UTF-16BE" : "";
}

// Whether a verse's text begins with the verse's own number, as "5. ..." or "5 ..." does.
bool startsWithNumber(std::u16string_view text, long verse) {
    text = trimBlanks(text);
    size_t digits = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    // Stopping at six digits with a seventh following means the number was cut short, so it is not
    // compared. What follows a shorter number is not looked at: for verse 5 both "5. x" and "5x"
    // match, while "50 x" reads as 50 and does not.
    if (digits == 0 || (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9'))
        return false;
    return number(text.substr(0, digits)) == verse;
}

std::string mebibytes(std::uintmax_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

} // namespace

// Serves the bytes through the streaming overload, so both ways in share the same limits and line
// rules. The lambda shortens the parameter itself as it copies; when nothing is left it returns 0,
// which ends the loop.
bool Importer::read(std::string_view bytes, const std::string& file, InputKind kind,
                    std::string& error) {
    return read(
        [&bytes](char* buffer, size_t room) {
            const size_t n = std::min(room, bytes.size());
            std::memcpy(buffer, bytes.data(), n);
            bytes.remove_prefix(n);
            return static_cast<long>(n);
        },
        file, kind, error);
}

bool Importer::read(const ChunkSource& source, const std::string& file, InputKind kind,
                    std::string& error) {
    (kind == InputKind::Verses ? inputFile_ : namesFile_) = file;
    std::string chunk(64 * 1024, '\0');
    std::string current;
    std::uintmax_t total = 0;
    long lineNo = 0;
    bool afterCr = false; // an LF right after a CR belongs to the same line end
    std::string head;     // the first bytes, to tell UTF-16 by
    for (;;) {
        const long got = source(chunk.data(), chunk.size());
        if (got < 0) {
            error = "okunamadı: " + systemErrorText(errno);
            return false;
        }
        if (got == 0)
            break;
        // The head is gathered over as many chunks as it takes, since a source may give only a few
        // bytes at a time. The form is worked out again after each chunk, and the last answer
        // stands.
        if (head.size() < 256)
            head.append(chunk.data(), std::min<size_t>(256 - head.size(), got));
        utf16_[static_cast<int>(kind)] = utf16FormOf(head);
        total += static_cast<std::uintmax_t>(got);
        // Checked before the chunk is split, so an endless source is stopped soon after the bound.
        // Lines from earlier chunks have been taken in by then, which is why the importer cannot
        // be used after a failure.
        if (total > kMaxInputBytes) {
            error = "çok büyük (" + mebibytes(kMaxInputBytes) + " sınırını aşıyor)";
            return false;
        }
        std::string_view rest(chunk.data(), static_cast<size_t>(got));
        while (!rest.empty()) {
            if (afterCr && rest.front() == '\n')
                rest.remove_prefix(1);
            afterCr = false;
            const size_t end = rest.find_first_of("\r\n");
            const size_t take = std::min(end, rest.size());
            // Tested before appending, so the buffer never grows past the bound; a line of exactly
            // kMaxLineBytes is accepted. The message uses lineNo + 1 because the line being
            // gathered has not been numbered yet.
            if (current.size() + take > kMaxLineBytes) {
                error = "çok büyük (" + narrow(lineNo + 1) + ". satır " + mebibytes(kMaxLineBytes) +
                        " sınırını aşıyor)";
                return false;
            }
            current.append(rest.substr(0, take));
            // No line end in the rest of this chunk: the part read so far stays in current, and
            // the next chunk continues it.
            if (end == std::string_view::npos)
                break;
            afterCr = rest[end] == '\r';
            rest.remove_prefix(end + 1);
            line(kind, file, ++lineNo, current);
            current.clear();
        }
    }
    // The last line may lack a line end. An input that does end in one leaves current empty, so no
    // extra line is counted.
    if (!current.empty())
        line(kind, file, ++lineNo, current);
    return true;
}

// Gets one whole line without its line end. UTF-8 is checked here and not per chunk, because a
// chunk may end in the middle of a multi-byte character.
void Importer::line(InputKind kind, const std::string& file, long lineNo, std::string_view raw) {
    if (lineNo == 1 && raw.starts_with(kUtf8ByteOrderMark))
        raw.remove_prefix(kUtf8ByteOrderMark.size());
    if (!isValidUtf8(raw)) {
        invalidUtf8_[static_cast<int>(kind)] = true;
        problem(file, lineNo,
                kind == InputKind::Names ? "geçersiz UTF-8; dosya UTF-8 olmalı"
                                         : "geçersiz UTF-8; girdi UTF-8 olmalı");
        // A line that cannot be decoded is dropped after being reported, and reading goes on so
        // that later mistakes are reported in the same run. The counted problem makes check()
        // fail.
        return;
    }
    const std::u16string text = fromUtf8(raw);
    if (skipped(text))
        return;
    if (kind == InputKind::Names)
        nameLine(file, lineNo, text);
    else
        verseLine(file, lineNo, text);
}

bool Importer::fits(const std::string& file, long line, std::u16string_view text) {
    if (utf8_)
        return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!fitsWindows1254(text[i])) {
            // A pair is cut out as two units, so the message shows the whole character and not
            // half of it.
            size_t len = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() ? 2 : 1;
            problem(file, line,
                    "Windows-1254'te olmayan karakter: " + codePointText(text, i) + " '" +
                        toUtf8(text.substr(i, len)) +
                        "'; bu harfleri yazmak için --utf8 kullanın (UTF-8 dosyalar)");
            // Stops at the first character that does not fit, so a text gives at most one problem
            // however many such characters it holds.
            return false;
        }
    }
    return true;
}

// Tests a names line step by step and returns at the first fault, so a line gives at most one
// problem. The name is stored only after the last test; a refused line therefore does not make a
// later, correct line for the same chapter count as a repeat.
void Importer::nameLine(const std::string& file, long lineNo, std::u16string_view line) {
    const size_t bar = line.find(u'|');
    const auto n = bar == std::u16string::npos ? std::nullopt : number(line.substr(0, bar));
    if (!n) {
        problem(file, lineNo, "satır numara|ad biçiminde değil");
        return;
    }
    const size_t bar2 = line.find(u'|', bar + 1);
    if (bar2 != std::u16string::npos && line.find(u'|', bar2 + 1) != std::u16string::npos) {
        problem(file, lineNo, "satırda en çok üç alan olur: numara|ad|başlık");
        return;
    }
    // Without a second bar, bar2 is npos and the length comes out huge, which substr cuts to the
    // end of the line. With one, it is bar2 - bar - 1: in "2|Ad|X" the bars are at 1 and 4, so two
    // characters are taken.
    const std::u16string name(trimBlanks(line.substr(bar + 1, bar2 - std::min(bar2, bar + 1))));
    const std::u16string title(bar2 == std::u16string::npos ? u""
                                                            : trimBlanks(line.substr(bar2 + 1)));
    if (*n < 1 || *n > kChapters) {
        problem(file, lineNo, "sure numarası 1 ile 114 arasında olmalı: " + narrow(*n));
        return;
    }
    const int chapter = static_cast<int>(*n);
    const std::string which = "sure " + narrow(chapter);
    if (name.empty()) {
        problem(file, lineNo, which + " için ad boş");
        return;
    }
    if (bar2 != std::u16string::npos && title.empty()) {
        problem(file, lineNo, which + " için başlık boş (üçüncü alan verilirse dolu olmalı)");
        return;
    }
    if (auto seen = names_.find(chapter); seen != names_.end()) {
        problem(file, lineNo,
                which + " adı ikinci kez veriliyor (ilki " + narrow(seen->second.line) +
                    ". satırda)");
        return;
    }
    // The reader takes the index line's leading number with blanks skipped, so a name
    // that begins with a digit would join the chapter's number.
    if (chapterStem(decimalText(chapter) + u". " + name) != decimalText(chapter)) {
        problem(file, lineNo,
                which + " adı rakamla başlayamaz (okuyucu onu sure numarasına katar)");
        return;
    }
    if (!fits(file, lineNo, name) || !fits(file, lineNo, title))
        return;
    names_[chapter] = {name, title, lineNo};
}

// Takes one verse-list line into its chapter. Only the first two bars separate fields, so the text
// may hold more bars, and it is stored with its blanks untrimmed.
void Importer::verseLine(const std::string& file, long lineNo, std::u16string_view line) {
    const size_t bar1 = line.find(u'|');
    const size_t bar2 = bar1 == std::u16string::npos ? bar1 : line.find(u'|', bar1 + 1);
    if (bar2 == std::u16string::npos) {
        problem(file, lineNo, "satır sure|ayet|metin biçiminde değil");
        return;
    }
    const auto n = number(line.substr(0, bar1));
    const auto k = number(line.substr(bar1 + 1, bar2 - bar1 - 1));
    if (!n || !k) {
        problem(file, lineNo,
                std::string(!n ? "sure" : "ayet") +
                    " numarası bir sayı değil; satır sure|ayet|metin biçiminde olmalı");
        return;
    }
    // This must come before chapters_ is indexed: the array has kChapters + 1 elements, with
    // element 0 left unused so that a chapter number is its own index.
    if (*n < 1 || *n > kChapters) {
        problem(file, lineNo, "sure numarası 1 ile 114 arasında olmalı: " + narrow(*n));
        return;
    }
    const std::u16string_view text = line.substr(bar2 + 1);
    const std::string where = "sure " + narrow(*n) + ", ayet ";
    // The chapter counts as named from here on, even if the line is refused below. chapterCount(),
    // indexLines() and missingChapters() all go by firstLine.
    Chapter& c = chapters_[*n];
    if (c.firstLine == 0)
        c.firstLine = lineNo;
    if (*k > kMaxVerse) {
        problem(file, lineNo,
                where + narrow(*k) + ": ayet numarası çok büyük (en çok " + narrow(kMaxVerse) +
                    ")");
        return;
    }
    // Number 0 marks a preface line. It must come before any verse line of its chapter, and at
    // most kPrefaceLines are taken; an empty one is stored as the placeholder.
    if (*k == 0) {
        if (!c.verseLines.empty())
            problem(file, lineNo, where + "0: önsöz satırı ayetlerden önce gelmeli");
        else if (c.prefaces.size() == kPrefaceLines)
            problem(file, lineNo, where + "0: bir surenin en çok iki önsöz satırı olur");
        else if (fits(file, lineNo, text))
            c.prefaces.push_back(toUtf8(text.empty() ? kPlaceholder : text));
        return;
    }
    const std::string verse = where + narrow(*k);
    if (auto seen = c.verseLines.find(*k); seen != c.verseLines.end()) {
        problem(file, lineNo,
                verse + ": bu ayet ikinci kez geçiyor (ilki " + narrow(seen->second) +
                    ". satırda)");
        return;
    }
    // Recorded before the order tests, so a number that was refused as out of order is still known
    // when it comes again. The repeat test above runs first, which leaves the next test only
    // numbers that are truly new.
    c.verseLines[*k] = lineNo;
    if (*k < c.lastVerse) {
        problem(file, lineNo,
                verse + ": ayetler sırasız (önceki ayet " + narrow(c.lastVerse) + ")");
        return;
    }
    // After verses 1 and 2, verse 5 gives from = 3 and to = 4, reported as "3-4"; after 1, verse 3
    // gives just "2".
    if (*k > c.lastVerse + 1) {
        const long from = c.lastVerse + 1, to = *k - 1;
        problem(file, lineNo,
                verse + ": eksik ayet " + narrow(from) + (to > from ? "-" + narrow(to) : ""));
        // Moving on to the verse found reports a gap once: after 1, 2, 5 a verse 6 is in order
        // again, while a late 3 is out of order. The text is not stored, so positions in verses
        // match verse numbers only while no problem has been found.
        c.lastVerse = *k;
        return;
    }
    c.lastVerse = *k;
    if (!fits(file, lineNo, text))
        return;
    // These are warnings only: the text is still stored as given and check() does not fail for
    // them.
    if (trimBlanks(text).empty())
        warning(file, lineNo, verse + ": metin boş");
    else if (startsWithNumber(text, *k))
        warning(file, lineNo,
                verse + ": metin kendi ayet numarasıyla başlıyor; numara satırda iki kez görünür");
    c.verses.push_back(toUtf8(text));
}

// Used for the index and, when no title was given, for a chapter's first line. A chapter without a
// name gets the general word, as in "5. Sure".
std::u16string Importer::menuLine(int n) const {
    auto it = names_.find(n);
    return decimalText(n) + u". " +
           (it == names_.end() ? std::u16string(u"Sure") : it->second.name);
}

std::vector<std::u16string> Importer::chapterLines(int n) const {
    const Chapter& c = chapters_[n];
    auto name = names_.find(n);
    std::vector<std::u16string> lines;
    lines.reserve(1 + kPrefaceLines + c.verses.size());
    lines.push_back(name != names_.end() && !name->second.title.empty() ? name->second.title
                                                                        : menuLine(n));
    // Lines without a preface are filled with the placeholder, so the first verse stands at the
    // same place in each chapter file, whatever the input gave.
    for (size_t i = 0; i < kPrefaceLines; ++i)
        lines.push_back(i < c.prefaces.size() ? fromUtf8(c.prefaces[i])
                                              : std::u16string(kPlaceholder));
    for (size_t k = 0; k < c.verses.size(); ++k)
        lines.push_back(decimalText(static_cast<long long>(k + 1)) + u". " + fromUtf8(c.verses[k]));
    return lines;
}

std::vector<std::u16string> Importer::indexLines() const {
    std::vector<std::u16string> lines;
    // Goes by the verse list alone: a chapter that only the names file mentions gets no index
    // line, though file() still makes its chapter file.
    for (int n = 1; n <= kChapters; ++n)
        if (chapters_[n].firstLine > 0)
            lines.push_back(menuLine(n));
    return lines;
}

// Each line gets a CR LF, the last one included. For Windows-1254 the texts must have passed
// fits() on the way in.
std::string Importer::encode(const std::vector<std::u16string>& lines) const {
    std::string bytes;
    for (const auto& line : lines)
        bytes += (utf8_ ? toUtf8(line) : encodeWindows1254(line)) + "\r\n";
    return bytes;
}

bool Importer::check() {
    // With problems in the input the stored verses may have holes, so the files made from them
    // would not be worth testing.
    if (problemCount_ > 0)
        return false;
    // A list of preface lines alone passes, since those name a chapter too.
    if (verseCount() == 0 && chapterCount() == 0) {
        problem(inputFile_, 0, "girdide hiç ayet yok");
        return false;
    }
    // A file is written only if the reader gives back exactly its lines.
    for (int n = 1; n <= kChapters + 1; ++n) {
        // The extra round after the last chapter stands for the index file, so it must not reach
        // chapterLines() or chapters_, which end at kChapters.
        const bool index = n > kChapters;
        const std::vector<std::u16string> lines = index ? indexLines() : chapterLines(n);
        const std::string name = index ? std::string(kIndexFile) : chapterFileName(n);
        const std::string bytes = encode(lines);
        std::string where = inputFile_;
        long line = 0;
        if (index) {
            where = namesFile_.empty() ? inputFile_ : namesFile_;
        } else if (chapters_[n].firstLine > 0) {
            // A fault in a made file has no input line of its own, so it is reported at the line
            // where the verse list first names the chapter.
            line = chapters_[n].firstLine;
        } else {
            where = namesFile_;
            auto named = names_.find(n);
            line = named == names_.end() ? 0 : named->second.line;
        }
        // The size is tested first, so a file over the bound is not also decoded and compared.
        if (bytes.size() > SharedReader::kMaxFileBytes) {
            problem(where, line,
                    name + " çok büyük olur (" + std::to_string(bytes.size()) +
                        " bayt; okuyucu en çok " + std::to_string(SharedReader::kMaxFileBytes) +
                        " bayt okur)");
        } else if (splitLines(decodeDataFile(bytes)) != lines) {
            // Only Windows-1254 bytes that happen to be well-formed UTF-8 come here.
            problem(where, line,
                    utf8_ ? name + " okuyucu tarafından aynen geri okunamıyor"
                          : name + " Windows-1254 yazılınca okuyucu onu UTF-8 sanar (metnin her "
                                   "özel harfi UTF-8'e benziyor); --utf8 ile yazın");
        }
    }
    return problemCount_ == 0;
}

// Builds the file anew at each call, so a caller can go through them holding one at a time. Index
// 0 is chapter 1 and kChapters - 1 the last chapter; from kChapters on it gives the index file.
DataFile Importer::file(size_t i) const {
    if (i >= kChapters)
        return {std::string(kIndexFile), encode(indexLines())};
    const int n = static_cast<int>(i) + 1;
    return {chapterFileName(n), encode(chapterLines(n))};
}

int Importer::chapterCount() const {
    int count = 0;
    for (int n = 1; n <= kChapters; ++n)
        count += chapters_[n].firstLine > 0;
    return count;
}

long Importer::verseCount() const {
    long count = 0;
    for (int n = 1; n <= kChapters; ++n)
        count += static_cast<long>(chapters_[n].verses.size());
    return count;
}

std::string Importer::missingChapters() const {
    std::string text;
    for (int n = 1; n <= kChapters; ++n) {
        if (chapters_[n].firstLine > 0)
            continue;
        int last = n;
        // Stretches the run while the next chapter is missing too; the bound keeps last + 1 inside
        // the array. With 9 to 12 missing, last goes from 9 to 12 and "9–12" is added.
        while (last < kChapters && chapters_[last + 1].firstLine == 0)
            ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(n);
        if (last > n)
            text += "\u2013" + std::to_string(last);
        // Continues after the run: the loop's own step then goes to last + 1, so no chapter of the
        // run is listed twice.
        n = last;
    }
    return text;
}

} // namespace telvira::import
