// Fuzzes the wildcard matcher: any pattern must compile without crashing, and small cases must
// agree with a memoised recursive reading of the rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/CaseMapping.h"
#include "core/search/WildcardPattern.h"

using telvira::WildcardPattern;

namespace {

// Bytes above ASCII stand for units the search meets: Turkish letters, typography, and a few
// that stress the upper-casing (surrogates, ß, a letter whose capital is outside the BMP's
// Latin blocks).
constexpr char16_t kHigh[] = {u'İ', u'ı',   u'i',   u'I',   u'ğ',   u'Ğ',   u'ş',  u'Ş',
                              u'ç', u'Ç',   u'ö',   u'Ö',   u'ü',   u'Ü',   u'â',  u'î',
                              u'û', u'’',   u'“',   u'”',   u'…',   u'–',   u'—',  u'ß',
                              u'ÿ', 0xD800, 0xDC00, 0xDFFF, 0xFFFF, 0x0130, 0x01C5};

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

struct Reference {
    std::u16string_view p, t;
    WildcardPattern::Error error = WildcardPattern::Error::None;
    std::vector<int8_t> memo; // -1 unknown

    Reference(std::u16string_view pattern, std::u16string_view text) : p(pattern), t(text) {
        for (size_t i = 0; i < p.size() && error == WildcardPattern::Error::None; ++i) {
            if (p[i] != u'[')
                continue;
            size_t j = i + 1 + (i + 1 < p.size() && p[i + 1] == u'!');
            size_t close = p.find(u']', j);
            if (close == std::u16string_view::npos) {
                error = WildcardPattern::Error::UnclosedBracket;
                break;
            }
            for (size_t k = j; k < close; k += (k + 2 < close && p[k + 1] == u'-') ? 3 : 1)
                if (k + 2 < close && p[k + 1] == u'-' && p[k] > p[k + 2])
                    error = WildcardPattern::Error::ReversedRange;
            i = close;
        }
        memo.assign((p.size() + 1) * (t.size() + 1), -1);
    }

    static bool inList(std::u16string_view l, char16_t c) {
        for (size_t k = 0; k < l.size();) {
            if (k + 2 < l.size() && l[k + 1] == u'-') {
                if (l[k] <= c && c <= l[k + 2])
                    return true;
                k += 3;
            } else if (l[k++] == c) {
                return true;
            }
        }
        return false;
    }

    bool match(size_t pi, size_t ti) {
        int8_t& m = memo[pi * (t.size() + 1) + ti];
        if (m < 0)
            m = compute(pi, ti);
        return m;
    }

    bool compute(size_t pi, size_t ti) {
        if (pi == p.size())
            return ti == t.size();
        if (p[pi] == u'*')
            return match(pi + 1, ti) || (ti < t.size() && match(pi, ti + 1));
        if (ti == t.size())
            return false;
        const char16_t c = t[ti];
        switch (p[pi]) {
        case u'?':
            return match(pi + 1, ti + 1);
        case u'#':
            return c >= u'0' && c <= u'9' && match(pi + 1, ti + 1);
        case u'[': {
            size_t j = pi + 1;
            const bool negated = p[j] == u'!';
            j += negated;
            const size_t close = p.find(u']', j);
            return inList(p.substr(j, close - j), c) != negated && match(close + 1, ti + 1);
        }
        default:
            return p[pi] == c && match(pi + 1, ti + 1);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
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
        Reference ref(pattern, text);
        if (compiled.error() != ref.error)
            std::abort();
        if (ref.error == WildcardPattern::Error::None && hit != ref.match(0, 0))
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
    return 0;
}
