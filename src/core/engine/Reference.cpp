// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a typed reference: the verse part from the end, then the chapter by number or name.
#include "core/engine/Reference.h"

#include <algorithm>

#include "core/engine/CaseMapping.h"
#include "core/engine/LetterFold.h"
#include "core/engine/Search.h"
#include "core/engine/Translation.h"
#include "core/engine/Words.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

namespace telvira {
namespace {

// More verses than a line list can hold: a number past it names no verse.
constexpr int kTooLarge = 1'000'000;

bool digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool blank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The digits that end s, taken off it; nullopt when s does not end in one. A number past any
// chapter's verses is kept at kTooLarge.
std::optional<int> takeNumberFromEnd(std::u16string_view& s) {
    size_t n = 0;
    while (n < s.size() && digit(s[s.size() - 1 - n]))
        ++n;
    if (n == 0)
        return std::nullopt;
    int value = 0;
    for (char16_t c : s.substr(s.size() - n))
        value = std::min(kTooLarge, value * 10 + (c - u'0'));
    s.remove_suffix(n);
    return value;
}

// The letters and digits of a name, upper-cased.
std::u16string nameKey(std::u16string_view name) {
    std::u16string key;
    for (char16_t c : name)
        if (isWordUnit(c))
            key += upperUnit(c);
    return key;
}

// The typed key's letters, each finding what the lenient search lets it find.
bool startsLeniently(std::u16string_view name, std::u16string_view typedKey) {
    if (typedKey.size() > name.size())
        return false;
    for (size_t q = 0; q < typedKey.size(); ++q)
        if (!lenientChoice(typedKey[q]).accepts(name[q]))
            return false;
    return true;
}

// The names an index line gives its chapter: the text after its number, and the part in
// brackets there on its own.
std::vector<std::u16string> namesOf(std::u16string_view line) {
    size_t i = 0;
    while (i < line.size() && (digit(line[i]) || blank(line[i])))
        ++i;
    if (i < line.size() && line[i] == u'.')
        ++i;
    const std::u16string_view name = line.substr(i);
    std::vector<std::u16string> names{nameKey(name)};
    const size_t open = name.find(u'(');
    if (open != std::u16string_view::npos) {
        names.front() = nameKey(name.substr(0, open));
        const size_t close = name.find(u')', open);
        names.push_back(
            nameKey(name.substr(open + 1, close == name.npos ? name.npos : close - open - 1)));
    }
    return names;
}

// The typed letters and digits as they were typed: lenientChoice reads the typed unit, whose
// mark decides what it finds (ı finds only ı and I, i finds every i).
std::u16string typedKey(std::u16string_view typed) {
    std::u16string key;
    for (char16_t c : typed)
        if (isWordUnit(c))
            key += c;
    return key;
}

ReferenceReading failed(std::u16string text) {
    return {std::nullopt, std::move(text)};
}

} // namespace

ReferenceReading readReference(std::u16string_view typed,
                               const std::vector<std::u16string>& index) {
    std::u16string_view s = trimmed(typed);
    if (s.empty())
        return failed(std::u16string(texts::kRefEmpty));

    // The verse part, from the end: a number, or two joined by a dash.
    VerseRange range;
    bool verseGiven = false;
    std::u16string_view rest = s;
    if (std::optional<int> last = takeNumberFromEnd(rest)) {
        std::u16string_view beforeDash = trimmed(rest);
        std::optional<int> first;
        if (!beforeDash.empty() && (beforeDash.back() == u'-' || beforeDash.back() == u'–')) {
            beforeDash.remove_suffix(1);
            beforeDash = trimmed(beforeDash);
            first = takeNumberFromEnd(beforeDash);
            if (!first)
                return failed(std::u16string(texts::kRefUnclear));
            rest = beforeDash;
        }
        // What joins the chapter to the verse: blanks with at most one of : / . around them.
        const size_t lengthBefore = rest.size();
        rest = trimmed(rest);
        bool joined = rest.size() < lengthBefore;
        if (!rest.empty() && (rest.back() == u':' || rest.back() == u'/' || rest.back() == u'.')) {
            rest.remove_suffix(1);
            rest = trimmed(rest);
            joined = true;
        }
        if (rest.empty()) {
            if (first)
                return failed(std::u16string(texts::kRefUnclear));
            rest = s; // a number alone names a chapter
        } else {
            if (!joined)
                return failed(std::u16string(texts::kRefUnclear));
            range.first = first.value_or(*last);
            range.last = *last;
            verseGiven = true;
        }
    }

    // The chapter: a number (a full stop may follow it, as in the index), or a name.
    std::u16string_view chapter = rest;
    if (!chapter.empty() && chapter.back() == u'.')
        chapter.remove_suffix(1);
    std::u16string_view digits = chapter;
    if (std::optional<int> number = takeNumberFromEnd(digits); number && digits.empty()) {
        for (size_t i = 0; i < index.size(); ++i)
            if (leadingNumber(index[i]) == *number) {
                range.chapter = static_cast<int16_t>(i);
                break;
            }
    } else {
        const std::u16string key = typedKey(chapter);
        if (key.empty())
            return failed(std::u16string(texts::kRefUnclear));
        std::vector<size_t> whole, starts;
        for (size_t i = 0; i < index.size(); ++i) {
            bool isWhole = false, isStart = false;
            for (const std::u16string& name : namesOf(index[i])) {
                if (startsLeniently(name, key)) {
                    isStart = true;
                    isWhole = isWhole || name.size() == key.size();
                }
            }
            if (isWhole)
                whole.push_back(i);
            if (isStart)
                starts.push_back(i);
        }
        const std::vector<size_t>& chosen = whole.size() == 1 ? whole : starts;
        if (chosen.size() > 1) {
            std::u16string names;
            for (size_t k = 0; k < chosen.size() && k < 3; ++k)
                names += (k > 0 ? u", " : u"") + index[chosen[k]];
            if (chosen.size() > 3)
                names += u"…";
            return failed(std::u16string(texts::kRefManyChapters) + names);
        }
        if (chosen.size() == 1)
            range.chapter = static_cast<int16_t>(chosen.front());
    }
    if (range.chapter < 0)
        return failed(std::u16string(texts::kRefNoChapter) + std::u16string(rest));
    if (verseGiven && range.first == 0)
        return failed(std::u16string(texts::kRefVerseZero));
    if (range.last < range.first)
        return failed(std::u16string(texts::kRefReversed));
    return {range, {}};
}

std::u16string checkVerses(const VerseRange& range, int verses, std::u16string_view indexLine) {
    if (range.last <= verses)
        return {};
    if (verses == 0)
        return std::u16string(texts::kRefNoVerses) + std::u16string(indexLine);
    return std::u16string(texts::kRefVersesIn) + decimalText(verses) +
           std::u16string(texts::kRefVerseCount) + std::u16string(indexLine);
}

std::u16string referenceVerses(const Translation& translation, std::u16string_view typed,
                               HitConsumer& consumer) {
    const ReferenceReading r = readReference(typed, translation.chapters());
    if (!r.range)
        return r.error;
    const std::u16string& line = translation.chapters()[static_cast<size_t>(r.range->chapter)];
    const std::u16string stem = chapterStem(line);
    const Chapter chapter = readChapter(translation, stem);
    if (chapter.report.opened != OpenResult::Ok)
        return chapter.report.text();
    if (std::u16string problem = checkVerses(*r.range, chapter.verseCount(), line);
        !problem.empty())
        return problem;
    const int first = r.range->first > 0 ? r.range->first : 1;
    const int last = r.range->last > 0 ? r.range->last : chapter.verseCount();
    for (int k = first; k <= last; ++k) {
        SearchHit hit;
        hit.title = chapter.title();
        hit.line = *chapter.verse(k);
        hit.entry = r.range->chapter;
        hit.file = static_cast<int>(leadingNumber(stem));
        hit.position = k + 3;
        hit.withTitle = true;
        if (!consumer.take(hit))
            break;
    }
    return {};
}

} // namespace telvira
