// SPDX-License-Identifier: GPL-3.0-or-later
// The unit and run finders, one function per tier; the widest the kernels may use goes first
// and the narrower ones finish what it leaves.
#include "core/text/Find.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TELVIRA_WIDE_KERNELS 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text/Processor.h"

namespace telvira {
namespace {

// Each step below returns the first place of the unit, or where fewer units are left than
// it compares at once, with none before that place.

#if TELVIRA_WIDE_KERNELS
[[gnu::target("avx2")]] const char16_t* findUnitAvx2(const char16_t* p, const char16_t* end,
                                                     char16_t unit) {
    const __m256i wanted = _mm256_set1_epi16(static_cast<short>(unit));
    for (; end - p >= 32; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 16));
        // Packing works within each half of the register: bits 0-7 and 16-23 are a's units,
        // 8-15 and 24-31 b's.
        const auto hits = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_packs_epi16(_mm256_cmpeq_epi16(a, wanted), _mm256_cmpeq_epi16(b, wanted))));
        if (hits != 0)
            return p + std::countr_zero(middleQuartersBack(hits));
    }
    return p;
}
#endif

#if defined(__SSE2__)
const char16_t* findUnitSse2(const char16_t* p, const char16_t* end, char16_t unit) {
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (; end - p >= 16; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const int hits = _mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(a, wanted), _mm_cmpeq_epi16(b, wanted)));
        if (hits != 0)
            return p + std::countr_zero(static_cast<unsigned>(hits));
    }
    return p;
}
#endif

// Four units in a 64-bit word, for processors without vector registers.
const char16_t* findUnitSwar(const char16_t* p, const char16_t* end, char16_t unit) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0001000100010001ull, kHighs = 0x8000800080008000ull;
        const uint64_t pattern = kOnes * unit;
        for (; end - p >= 4; p += 4) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const uint64_t x = word ^ pattern; // a lane is zero where the unit is
            // The lowest marked lane is the first zero lane; a borrow can mark lanes above it.
            if (const uint64_t zero = (x - kOnes) & ~x & kHighs)
                return p + std::countr_zero(zero) / 16;
        }
    }
    return p;
}

} // namespace

size_t findUnit(std::u16string_view text, char16_t unit, size_t pos) {
    const char16_t* p = text.data() + std::min(pos, text.size());
    const char16_t* const end = text.data() + text.size();
    const auto at = [&] { return static_cast<size_t>(p - text.data()); };
    [[maybe_unused]] const Tier tier = kernelTier();
#if TELVIRA_WIDE_KERNELS
    if (tier >= Tier::Avx2) {
        p = findUnitAvx2(p, end, unit);
        if (p < end && *p == unit)
            return at();
    }
#endif
#if defined(__SSE2__)
    if (tier >= Tier::Sse2)
        p = findUnitSse2(p, end, unit);
    else
#endif
        p = findUnitSwar(p, end, unit);
    for (; p < end; ++p)
        if (*p == unit)
            return at();
    return std::u16string_view::npos;
}

namespace {

// Each step below compares the probes at many places at once and returns the first place of
// the whole run (found set), or where fewer places are left than it compares at once.

// The first place from p on that `both` marks (two bits a place) where the whole run is.
inline const char16_t* wholeRunAt(const char16_t* p, unsigned both, std::u16string_view run) {
    while (both != 0) {
        const int lane = std::countr_zero(both) / 2;
        if (std::char_traits<char16_t>::compare(p + lane, run.data(), run.size()) == 0)
            return p + lane;
        both &= ~(3u << (2 * lane));
    }
    return nullptr;
}

#if TELVIRA_WIDE_KERNELS
[[gnu::target("avx2")]] const char16_t* findRunAvx2(const char16_t* p, const char16_t* last,
                                                    std::u16string_view run, size_t probeA,
                                                    size_t probeB, bool& found) {
    const __m256i a = _mm256_set1_epi16(static_cast<short>(run[probeA]));
    const __m256i b = _mm256_set1_epi16(static_cast<short>(run[probeB]));
    for (; last - p >= 16; p += 16) {
        const __m256i atA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probeA));
        const __m256i atB = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + probeB));
        auto both = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi16(atA, a), _mm256_cmpeq_epi16(atB, b))));
        if (const char16_t* at = wholeRunAt(p, both, run)) {
            found = true;
            return at;
        }
    }
    return p;
}
#endif

#if defined(__SSE2__)
const char16_t* findRunSse2(const char16_t* p, const char16_t* last, std::u16string_view run,
                            size_t probeA, size_t probeB, bool& found) {
    const __m128i a = _mm_set1_epi16(static_cast<short>(run[probeA]));
    const __m128i b = _mm_set1_epi16(static_cast<short>(run[probeB]));
    for (; last - p >= 8; p += 8) {
        const __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probeA));
        const __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + probeB));
        auto both = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(atA, a), _mm_cmpeq_epi16(atB, b))));
        if (const char16_t* at = wholeRunAt(p, both, run)) {
            found = true;
            return at;
        }
    }
    return p;
}
#endif

} // namespace

size_t findRun(std::u16string_view text, size_t from, std::u16string_view run, size_t probeA,
               size_t probeB) {
    const size_t m = run.size();
    if (from > text.size() || text.size() - from < m)
        return std::u16string_view::npos;
    const char16_t* const base = text.data();
    const char16_t* p = base + from;
    const char16_t* const last = base + text.size() - m; // the last place a run can start
    [[maybe_unused]] const Tier tier = kernelTier();
    [[maybe_unused]] bool found = false;
#if TELVIRA_WIDE_KERNELS
    if (tier >= Tier::Avx2) {
        p = findRunAvx2(p, last, run, probeA, probeB, found);
        if (found)
            return static_cast<size_t>(p - base);
    }
#endif
#if defined(__SSE2__)
    if (tier >= Tier::Sse2) {
        p = findRunSse2(p, last, run, probeA, probeB, found);
        if (found)
            return static_cast<size_t>(p - base);
    }
#endif
    for (; p <= last; ++p)
        if (*p == run.front() && std::char_traits<char16_t>::compare(p, run.data(), m) == 0)
            return static_cast<size_t>(p - base);
    return std::u16string_view::npos;
}

std::vector<uint32_t> literalBorders(std::u16string_view word) {
    std::vector<uint32_t> border(word.size(), 0);
    for (uint32_t q = 1, k = 0; q < word.size(); ++q) {
        while (k > 0 && word[q] != word[k])
            k = border[k - 1];
        if (word[q] == word[k])
            ++k;
        border[q] = k;
    }
    return border;
}

} // namespace telvira
