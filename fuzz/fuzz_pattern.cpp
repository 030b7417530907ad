// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the wildcard matcher at every kernel tier: any pattern must compile without crashing,
// and small cases must agree with the memoised recursive reading in ReferenceMatcher.h, in the
// letter-lenient mode with the one in LenientReference.h, and in the word-start and all-words
// modes with the plain reading of the word rules there, word units told by ICU.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EveryTier.h"
#include "LenientReference.h"
#include "References.h"
#include "core/engine/CaseMapping.h"
#include "core/engine/WildcardPattern.h"

using telvira::WildcardPattern;

namespace {

// Bytes above ASCII stand for units the search meets: Turkish letters, typography, and a few
// that stress the upper-casing (surrogates, ß, a letter whose capital is outside the BMP's
// Latin blocks).
constexpr char16_t kHigh[] = {u'İ',   u'ı',   u'i',   u'I',   u'ğ', u'Ğ', u'ş', u'Ş',   u'ç',
                              u'Ç',   u'ö',   u'Ö',   u'ü',   u'Ü', u'â', u'î', u'û',   u'’',
                              u'“',   u'”',   u'…',   u'–',   u'—', u'ß', u'ÿ', 0xD800, 0xDC00,
                              0xDFFF, 0xFFFF, 0x0130, 0x01C5, u'‘', u'ʼ', u'Î', u'Û',   u'Â'};

std::u16string widen(const uint8_t* p, size_t n, bool pairs) {
    std::u16string out;
    if (pairs) {
        for (size_t i = 0; i + 1 < n; i += 2)
            out += char16_t(p[i] | (p[i + 1] << 8));
        return out;
    }
    for (size_t i = 0; i < n; ++i)
        out += p[i] < 0x80 ? char16_t(p[i]) : kHigh[p[i] % (sizeof kHigh / sizeof kHigh[0])];
    return out;
}

void check(const uint8_t* data, size_t size) {
    if (size == 0)
        return;
    const bool pairs = data[0] & 1;
    ++data;
    --size;
    // The pattern runs up to the first zero byte, the text follows it.
    size_t split = 0;
    while (split < size && data[split] != 0)
        ++split;
    const std::u16string pattern = widen(data, split, pairs);
    const std::u16string text =
        split < size ? widen(data + split + 1, size - split - 1, pairs) : std::u16string();

    const WildcardPattern compiled = WildcardPattern::compile(pattern);
    const bool hit = compiled.matches(text);
    if (!compiled.valid() && hit)
        std::abort();

    // Long enough for runs of several words between stars.
    if (pattern.size() <= 300 && text.size() <= 400) {
        reference::Pattern ref(pattern);
        const WildcardPattern::Error expected = reference::errorOf(ref.fault());
        if (compiled.error() != expected)
            std::abort();
        if (ref.valid() && hit != ref.matches(text))
            std::abort();
    }

    // The letter-lenient mode: the pattern as typed, against the text upper-cased by ICU.
    const WildcardPattern lenient = WildcardPattern::compile(pattern, telvira::Letters::Lenient);
    const std::u16string upperByIcu = reference::upper(text);
    const bool lenientHit = lenient.matches(upperByIcu);
    if (!lenient.valid() && lenientHit)
        std::abort();
    if (pattern.size() <= 300 && text.size() <= 400) {
        reference::LenientPattern ref(pattern, reference::upper);
        const std::optional<bool> expected = ref.matches(upperByIcu);
        if (lenient.valid() != expected.has_value() || (expected && lenientHit != *expected))
            std::abort();
        // The required run is in every text that matches, and decides where it says so.
        const bool runFound = lenient.findRequiredRun(upperByIcu, 0) != std::u16string::npos;
        if ((lenientHit && !runFound) || (lenient.requiredRunDecides() && runFound != lenientHit))
            std::abort();
    }

    // The word modes, in both letter rules, against the reference over ICU's word units.
    if (pattern.size() <= 60 && text.size() <= 200) {
        const telvira::WordModes modes[] = {{true, false}, {false, true}, {true, true}};
        const telvira::WordModes m = modes[size % 3];
        const WildcardPattern exactWords =
            WildcardPattern::forSearchWord(pattern, telvira::Letters::Exact, m);
        const std::u16string upper = telvira::toUpper(text);
        const std::optional<bool> exactExpected = reference::searchWordMatches(
            pattern, upper, reference::ExactLetters{},
            [](std::u16string_view w) { return telvira::toUpper(w); }, m.wordStart, m.allWords,
            reference::wordUnit);
        if (exactWords.valid() != exactExpected.has_value() ||
            (exactExpected && exactWords.matches(upper) != *exactExpected))
            std::abort();
        const WildcardPattern lenientWords =
            WildcardPattern::forSearchWord(pattern, telvira::Letters::Lenient, m);
        const std::optional<bool> lenientExpected = reference::searchWordMatches(
            pattern, upperByIcu, reference::LenientLetters{reference::upper},
            [](std::u16string_view w) { return std::u16string(w); }, m.wordStart, m.allWords,
            reference::wordUnit);
        if (lenientWords.valid() != lenientExpected.has_value() ||
            (lenientExpected && lenientWords.matches(upperByIcu) != *lenientExpected))
            std::abort();
        if (lenientExpected && *lenientExpected &&
            lenientWords.findRequiredRun(upperByIcu, 0) == std::u16string::npos)
            std::abort();
    }

    // The search's own use: the upper-cased word, wrapped in stars, against an upper-cased line.
    const std::u16string upper = telvira::toUpper(text);
    if (upper.size() != text.size())
        std::abort();
    const WildcardPattern word = WildcardPattern::forSearchWord(pattern);
    const bool wordHit = word.matches(upper);
    if (pattern.find_first_of(u"*?#[") == std::u16string::npos) {
        // A plain word is found wherever it stands in a line.
        if (!word.valid())
            std::abort();
        const std::u16string line = text + pattern + text;
        if (!word.matches(telvira::toUpper(line)))
            std::abort();
        if (wordHit != (upper.find(telvira::toUpper(pattern)) != std::u16string::npos))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    atEveryKernelTier([&] { check(data, size); });
    return 0;
}
