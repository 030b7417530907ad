// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-lenient comparison: the plain forms, the choices a typed unit stands for, and the
// search for a run of such choices, which compares two of its places at many text places at
// once as the exact run's search does.
#include "core/engine/LetterFold.h"

#include <algorithm>
#include <bit>
#include <string>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/engine/CaseMapping.h"
#include "core/text/Processor.h"

namespace telvira {
namespace {

struct Fold {
    char16_t upper;
    char16_t plain;
};

// The forms of one plain unit in ascending order, so that a choice comes out sorted.
constexpr Fold kFolds[] = {
    {u'Ç', u'C'},  {u'Ğ', u'G'},  {u'Î', u'I'}, {u'İ', u'I'}, {u'Ö', u'O'},
    {u'Ş', u'S'},  {u'Û', u'U'},  {u'Ü', u'U'}, {u'Â', u'A'}, {u'ʼ', u'\''},
    {u'‘', u'\''}, {u'’', u'\''}, {u'“', u'"'}, {u'”', u'"'},
};

constexpr std::u16string_view kMarked = u"çÇğĞıİîÎöÖşŞüÜûÛâÂ";

} // namespace

char16_t plainForm(char16_t upper) {
    for (const Fold& f : kFolds)
        if (f.upper == upper)
            return f.plain;
    return upper;
}

const char16_t* plainUpperTable() {
    static const std::array<char16_t, 0x10000> table = [] {
        std::array<char16_t, 0x10000> t{};
        const char16_t* upper = upperTable();
        for (uint32_t c = 0; c < 0x10000; ++c)
            t[c] = upper[c];
        for (uint32_t c = 0; c < 0x10000; ++c)
            for (const Fold& f : kFolds)
                if (t[c] == f.upper)
                    t[c] = f.plain;
        return t;
    }();
    return table.data();
}

bool typedWithMark(char16_t typed) {
    return kMarked.find(typed) != std::u16string_view::npos;
}

bool UnitChoice::accepts(char16_t upper) const {
    for (uint8_t k = 0; k < count; ++k)
        if (units[k] == upper)
            return true;
    return false;
}

UnitChoice lenientChoice(char16_t typed) {
    UnitChoice choice;
    const char16_t upper = upperUnit(typed);
    auto add = [&choice](char16_t u) { choice.units[choice.count++] = u; };
    if (typedWithMark(typed)) {
        add(upper);
    } else {
        const char16_t plain = plainForm(upper);
        add(plain);
        for (const Fold& f : kFolds)
            if (f.plain == plain)
                add(f.upper);
    }
    // The unused places repeat a unit, so that all four can be compared at once.
    for (uint8_t k = choice.count; k < choice.units.size(); ++k)
        choice.units[k] = choice.units[0];
    return choice;
}

std::vector<char16_t> foldedInto(char16_t lo, char16_t hi) {
    std::vector<char16_t> out;
    for (const Fold& f : kFolds)
        if (f.plain >= lo && f.plain <= hi)
            out.push_back(f.upper);
    return out;
}

ChoiceRun::ChoiceRun(std::vector<UnitChoice> places, const std::vector<int>& weights)
    : places_(std::move(places)) {
    const size_t m = places_.size();
    if (m == 0)
        return;
    for (size_t k = 1; k < m; ++k)
        if (weights[k] < weights[probeA_])
            probeA_ = k;
    probeB_ = probeA_ == 0 ? m - 1 : 0;
    for (size_t k = 0; k < m; ++k)
        if (k != probeA_ && weights[k] < weights[probeB_])
            probeB_ = k;
}

bool ChoiceRun::at(const char16_t* p) const {
    for (size_t k = 0; k < places_.size(); ++k)
        if (!places_[k].accepts(p[k]))
            return false;
    return true;
}

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// Lanes where v holds one of the first N units: most places take one or two, and a compare
// spared is a quarter of the loop.
template <int N> [[gnu::target("avx2")]] inline __m256i anyOf(const __m256i (&u)[4], __m256i v) {
    __m256i any = _mm256_cmpeq_epi16(v, u[0]);
    for (int k = 1; k < N; ++k)
        any = _mm256_or_si256(any, _mm256_cmpeq_epi16(v, u[k]));
    return any;
}

// The probe step of ChoiceRun::find sixteen places at a time: where both probes take one of
// their units the whole run is compared. Returns the run's place, or where fewer than sixteen
// places are left before last.
template <int NA, int NB, typename Whole>
[[gnu::target("avx2")]] const char16_t*
findWide(const char16_t* p, const char16_t* last, const UnitChoice& a, size_t atA,
         const UnitChoice& b, size_t atB, const Whole& whole, bool& found) {
    __m256i ua[4], ub[4];
    for (int k = 0; k < 4; ++k) {
        ua[k] = _mm256_set1_epi16(static_cast<short>(a.units[k]));
        ub[k] = _mm256_set1_epi16(static_cast<short>(b.units[k]));
    }
    for (; last - p >= 16; p += 16) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + atA));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + atB));
        auto both = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(anyOf<NA>(ua, va), anyOf<NB>(ub, vb))));
        while (both != 0) {
            const int lane = std::countr_zero(both) / 2;
            if (whole(p + lane)) {
                found = true;
                return p + lane;
            }
            both &= ~(3u << (2 * lane));
        }
    }
    return p;
}

// One, two, or (padded) four compares a probe.
template <int NA, typename Whole>
const char16_t* findWideB(const char16_t* p, const char16_t* last, const UnitChoice& a, size_t atA,
                          const UnitChoice& b, size_t atB, const Whole& whole, bool& found) {
    if (b.count == 1)
        return findWide<NA, 1>(p, last, a, atA, b, atB, whole, found);
    if (b.count == 2)
        return findWide<NA, 2>(p, last, a, atA, b, atB, whole, found);
    return findWide<NA, 4>(p, last, a, atA, b, atB, whole, found);
}

template <typename Whole>
const char16_t* findWideAny(const char16_t* p, const char16_t* last, const UnitChoice& a,
                            size_t atA, const UnitChoice& b, size_t atB, const Whole& whole,
                            bool& found) {
    if (a.count == 1)
        return findWideB<1>(p, last, a, atA, b, atB, whole, found);
    if (a.count == 2)
        return findWideB<2>(p, last, a, atA, b, atB, whole, found);
    return findWideB<4>(p, last, a, atA, b, atB, whole, found);
}

#endif

} // namespace

size_t ChoiceRun::find(std::u16string_view text, size_t from) const {
    const size_t m = places_.size();
    if (m == 0 || from > text.size() || text.size() - from < m)
        return m == 0 && from <= text.size() ? from : std::u16string_view::npos;
    const char16_t* const base = text.data();
    const char16_t* p = base + from;
    const char16_t* const last = base + text.size() - m;
    const UnitChoice& a = places_[probeA_];
    const UnitChoice& b = places_[probeB_];
    auto whole = [this](const char16_t* q) { return at(q); };
#if defined(__x86_64__) && defined(__GNUC__)
    if (kernelsUse(Tier::Avx2)) {
        bool found = false;
        p = findWideAny(p, last, a, probeA_, b, probeB_, whole, found);
        if (found)
            return static_cast<size_t>(p - base);
    }
#endif
#if defined(__SSE2__)
    if (kernelsUse(Tier::Sse2)) {
        __m128i ua[4], ub[4];
        for (int k = 0; k < 4; ++k) {
            ua[k] = _mm_set1_epi16(static_cast<short>(a.units[k]));
            ub[k] = _mm_set1_epi16(static_cast<short>(b.units[k]));
        }
        auto anyOf = [](const __m128i(&u)[4], __m128i v) {
            return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, u[0]), _mm_cmpeq_epi16(v, u[1])),
                                _mm_or_si128(_mm_cmpeq_epi16(v, u[2]), _mm_cmpeq_epi16(v, u[3])));
        };
        for (; last - p >= 8; p += 8) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probeA_));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probeB_));
            auto both = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(anyOf(ua, va), anyOf(ub, vb))));
            while (both != 0) {
                const int lane = std::countr_zero(both) / 2;
                if (at(p + lane))
                    return static_cast<size_t>(p + lane - base);
                both &= ~(3u << (2 * lane));
            }
        }
    }
#endif
    for (; p <= last; ++p)
        if (places_[probeA_].accepts(p[probeA_]) && at(p))
            return static_cast<size_t>(p - base);
    return std::u16string_view::npos;
}

} // namespace telvira
