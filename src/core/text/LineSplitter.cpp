// Line splitting of decoded data files.
#include "core/text/LineSplitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text/Processor.h"

namespace telvira {
namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// The first of unit in [p, end) thirty-two units a step, or where fewer are left.
[[gnu::target("avx2")]] const char16_t* findUnitWide(const char16_t* p, const char16_t* end,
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

const bool kHasAvx2 = processorHas(Extension::Avx2);
#endif

// text.find(unit, pos), many units a step: the search spends a good part of its time looking
// for line ends, and the standard find compares one unit at a time.
size_t findUnit(std::u16string_view text, char16_t unit, size_t pos) {
    const char16_t* p = text.data() + std::min(pos, text.size());
    const char16_t* const end = text.data() + text.size();
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHasAvx2) {
        p = findUnitWide(p, end, unit);
        if (end - p >= 32 || (p < end && *p == unit))
            return static_cast<size_t>(p - text.data());
    }
#endif
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (; end - p >= 16; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const int hits = _mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(a, wanted), _mm_cmpeq_epi16(b, wanted)));
        if (hits != 0)
            return static_cast<size_t>(p - text.data()) +
                   std::countr_zero(static_cast<unsigned>(hits));
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0001000100010001ull, kHighs = 0x8000800080008000ull;
        const uint64_t pattern = kOnes * unit;
        for (; end - p >= 4; p += 4) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const uint64_t x = word ^ pattern; // a lane is zero where the unit is
            // The lowest marked lane is the first zero lane; a borrow can mark lanes above it.
            if (const uint64_t zero = (x - kOnes) & ~x & kHighs)
                return static_cast<size_t>(p - text.data()) + std::countr_zero(zero) / 16;
        }
    }
#endif
    for (; p < end; ++p)
        if (*p == unit)
            return static_cast<size_t>(p - text.data());
    return std::u16string_view::npos;
}

// Returns the line starting at pos and moves pos past its line end.
std::u16string_view takeLine(std::u16string_view text, size_t& pos, LineEnds ends) {
    const char16_t end = ends == LineEnds::Lf ? u'\n' : u'\r';
    size_t at = findUnit(text, end, pos);
    if (at == std::u16string_view::npos) {
        std::u16string_view line = text.substr(pos);
        pos = text.size();
        return line;
    }
    std::u16string_view line = text.substr(pos, at - pos);
    pos = at + 1;
    if (ends == LineEnds::CrOrCrLf && pos < text.size() && text[pos] == u'\n')
        ++pos;
    return line;
}

} // namespace

LineEnds lineEndsOf(std::u16string_view fileText) {
    if (findUnit(fileText, u'\r', 0) == std::u16string_view::npos &&
        findUnit(fileText, u'\n', 0) != std::u16string_view::npos)
        return LineEnds::Lf;
    return LineEnds::CrOrCrLf;
}

std::u16string LineCursor::next() {
    return std::u16string(nextView());
}

std::u16string_view LineCursor::nextView() {
    if (atEnd())
        return {};
    return takeLine(text_.view(), pos_, ends_);
}

std::vector<std::u16string> splitLines(std::u16string_view fileText) {
    const LineEnds ends = lineEndsOf(fileText);
    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < fileText.size())
        lines.emplace_back(takeLine(fileText, pos, ends));
    return lines;
}

} // namespace telvira
