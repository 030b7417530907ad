// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1254 decoding and encoding by a 256-entry table.
#include "core/text/CodePage.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <unordered_map>

#include "core/text/Processor.h"

namespace telvira {
namespace {

constexpr std::array<char16_t, 256> makeTable() {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<char16_t>(i);
    // 0x80..0x9F: the typographic block; the holes (0x81, 0x8D-0x90, 0x9D, 0x9E) keep their value.
    constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = high[i];
    // The six Turkish letters that replace Icelandic ones of Latin-1.
    t[0xD0] = 0x011E;
    t[0xDD] = 0x0130;
    t[0xDE] = 0x015E;
    t[0xF0] = 0x011F;
    t[0xFD] = 0x0131;
    t[0xFE] = 0x015F;
    return t;
}

constexpr std::array<char16_t, 256> kTable = makeTable();

} // namespace

char16_t decodeWindows1254Byte(unsigned char byte) {
    return kTable[byte];
}

std::u16string decodeWindows1254(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    decodeWindows1254(bytes, out.data());
    return out;
}

void decodeWindows1254(std::string_view bytes, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = kTable[in[i]];
}

namespace {

// The exceptions of the sixteen-bytes-a-step rule below, left to the table: the typographic
// block 0x80-0x9F, and µ and ÿ, whose capitals lie outside Latin-1.
bool byTable(unsigned b) {
    return (b >= 0x80 && b <= 0x9F) || b == 0xB5 || b == 0xFF;
}

// What the step makes of any other byte, as both units in one: ASCII and Latin-1 decode to
// themselves and the six Turkish letters to theirs; the small letters a-z and à-þ (but ÷)
// become capitals by their case bit, i and ı those of the Turkish rule.
uint32_t byRule(unsigned b, char16_t iCapital) {
    char16_t text = static_cast<char16_t>(b), upper = text;
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        upper = static_cast<char16_t>(b - 0x20);
    if (b == 'i')
        upper = iCapital;
    // Ğ İ Ş and ğ ı ş differ in the case bit 0x20 alone, as their units differ in the last bit.
    const unsigned capital = (b & 0xDF) == 0xD0   ? 0x1E
                             : (b & 0xDF) == 0xDD ? 0x30
                             : (b & 0xDF) == 0xDE ? 0x5E
                                                  : 0;
    if (capital != 0) {
        text = static_cast<char16_t>(0x100 | capital | ((b >> 5) & 1));
        upper = b == 0xFD ? u'I' : static_cast<char16_t>(0x100 | capital);
    }
    return text | static_cast<uint32_t>(upper) << 16;
}

// Both units of a byte in one look-up: the decoded one, and its mapped form above it.
struct MappedTable {
    const char16_t* madeFor = nullptr;
    uint32_t both[256];
    // The map agrees with byRule on every byte not left to the table: then sixteen bytes are
    // decoded and mapped at once, and only the exceptions among them are looked up.
    bool stepByRule = false;
    char16_t iCapital = 0;
};

const MappedTable& mappedTable(const char16_t* map) {
    // Made once per map, not once per file.
    static MappedTable t;
    if (t.madeFor != map) {
        for (int i = 0; i < 256; ++i)
            t.both[i] = kTable[i] | static_cast<uint32_t>(map[kTable[i]]) << 16;
        t.iCapital = map[u'i'];
        t.stepByRule = true;
        for (unsigned b = 0; b < 256; ++b)
            t.stepByRule = t.stepByRule && (byTable(b) || byRule(b, t.iCapital) == t.both[b]);
        t.madeFor = map;
    }
    return t;
}

} // namespace

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// The compiler's vector types of 16 and 32 bytes: the rule is written once for both, and the
// caller's target decides how wide its instructions are.
typedef signed char Bytes16 __attribute__((vector_size(16)));
typedef unsigned char Unsigned16 __attribute__((vector_size(16)));
typedef signed char Bytes32 __attribute__((vector_size(32)));
typedef unsigned char Unsigned32 __attribute__((vector_size(32)));

// byRule on a register of bytes at once, without a branch: in Turkish text a letter outside
// ASCII comes every few bytes. Gives the low and high bytes of both units, where the byte is
// i, and where it is left to the table (0x80-0x9F, µ, ÿ). Reg is the register type of the
// instructions, Bytes and Unsigned the compiler's vector types of the same size.
template <typename Reg, typename Bytes, typename Unsigned>
[[gnu::always_inline]] inline void applyRule(const Reg& in, Reg& textLo, Reg& textHi, Reg& upperLo,
                                             Reg& upperHi, Reg& isI, Reg& left) {
    const auto byte = [](int v) { return static_cast<signed char>(v); };
    const auto b = reinterpret_cast<Bytes>(in);
    // Compared as signed bytes: 0x80-0xFF are -128..-1.
    const Bytes smallAscii = (b > byte('a' - 1)) & (b < byte('z' + 1));
    const Bytes smallLatin = (b > byte(0xDF)) & (b < byte(0xFF)) & (b != byte(0xF7));
    const Bytes upper = b - ((smallAscii | smallLatin) & byte(0x20));
    const Bytes folded = b & byte(0xDF);
    const Bytes capital = ((folded == byte(0xD0)) & byte(0x1E)) |
                          ((folded == byte(0xDD)) & byte(0x30)) |
                          ((folded == byte(0xDE)) & byte(0x5E));
    const Bytes turkish = capital != byte(0);
    const Bytes caseBit = reinterpret_cast<Bytes>((reinterpret_cast<Unsigned>(b) >> 5) & 1);
    const Bytes dotless = b == byte(0xFD);
    textLo = reinterpret_cast<Reg>((b & ~turkish) | (turkish & (capital | caseBit)));
    textHi = reinterpret_cast<Reg>(turkish & byte(1));
    upperLo = reinterpret_cast<Reg>((upper & ~turkish) |
                                    (turkish & ((capital & ~dotless) | (dotless & byte('I')))));
    upperHi = reinterpret_cast<Reg>(turkish & byte(1) & ~dotless);
    isI = reinterpret_cast<Reg>(b == byte('i'));
    left = reinterpret_cast<Reg>((b < byte(0xA0)) | (b == byte(0xB5)) | (b == byte(0xFF)));
}

// Puts right the bytes a step left to the table (bit k for byte i + k).
[[gnu::always_inline]] inline void lookUp(unsigned marks, const unsigned char* in, size_t i,
                                          const MappedTable& t, char16_t* text, char16_t* mapped) {
    for (; marks != 0; marks &= marks - 1) {
        const size_t k = i + static_cast<size_t>(std::countr_zero(marks));
        const uint32_t unit = t.both[in[k]];
        text[k] = static_cast<char16_t>(unit);
        mapped[k] = static_cast<char16_t>(unit >> 16);
    }
}

size_t decodeSse2(const unsigned char* in, size_t n, const MappedTable& t, char16_t* text,
                  char16_t* mapped, size_t i) {
    const __m128i capitalI = _mm_set1_epi16(static_cast<short>(t.iCapital));
    for (; n - i >= 16; i += 16) {
        __m128i textLo, textHi, upperLo, upperHi, isI, left;
        applyRule<__m128i, Bytes16, Unsigned16>(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), textLo, textHi, upperLo,
            upperHi, isI, left);
        auto* out = reinterpret_cast<__m128i*>(text + i);
        _mm_storeu_si128(out, _mm_unpacklo_epi8(textLo, textHi));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi8(textLo, textHi));
        const __m128i iLo = _mm_unpacklo_epi8(isI, isI), iHi = _mm_unpackhi_epi8(isI, isI);
        auto* outMapped = reinterpret_cast<__m128i*>(mapped + i);
        _mm_storeu_si128(outMapped,
                         _mm_or_si128(_mm_andnot_si128(iLo, _mm_unpacklo_epi8(upperLo, upperHi)),
                                      _mm_and_si128(iLo, capitalI)));
        _mm_storeu_si128(outMapped + 1,
                         _mm_or_si128(_mm_andnot_si128(iHi, _mm_unpackhi_epi8(upperLo, upperHi)),
                                      _mm_and_si128(iHi, capitalI)));
        lookUp(static_cast<unsigned>(_mm_movemask_epi8(left)), in, i, t, text, mapped);
    }
    return i;
}

[[gnu::target("avx2")]] size_t decodeAvx2(const unsigned char* in, size_t n, const MappedTable& t,
                                          char16_t* text, char16_t* mapped) {
    const __m256i capitalI = _mm256_set1_epi16(static_cast<short>(t.iCapital));
    size_t i = 0;
    for (; n - i >= 32; i += 32) {
        // The unpacking works within each half of the register: with the middle quarters
        // swapped first, its units come out in order.
        __m256i textLo, textHi, upperLo, upperHi, isI, left;
        applyRule<__m256i, Bytes32, Unsigned32>(
            _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)),
                                     0xD8),
            textLo, textHi, upperLo, upperHi, isI, left);
        auto* out = reinterpret_cast<__m256i*>(text + i);
        _mm256_storeu_si256(out, _mm256_unpacklo_epi8(textLo, textHi));
        _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi8(textLo, textHi));
        auto* outMapped = reinterpret_cast<__m256i*>(mapped + i);
        _mm256_storeu_si256(outMapped,
                            _mm256_blendv_epi8(_mm256_unpacklo_epi8(upperLo, upperHi), capitalI,
                                               _mm256_unpacklo_epi8(isI, isI)));
        _mm256_storeu_si256(outMapped + 1,
                            _mm256_blendv_epi8(_mm256_unpackhi_epi8(upperLo, upperHi), capitalI,
                                               _mm256_unpackhi_epi8(isI, isI)));
        lookUp(middleQuartersBack(static_cast<unsigned>(_mm256_movemask_epi8(left))), in, i, t,
               text, mapped);
    }
    return i;
}

} // namespace
#endif

void decodeWindows1254Mapped(std::string_view bytes, const char16_t* map, char16_t* text,
                             char16_t* mapped) {
    const MappedTable& t = mappedTable(map);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    const Tier tier = kernelTier();
    if (t.stepByRule && tier >= Tier::Sse2) {
        if (tier >= Tier::Avx2)
            i = decodeAvx2(in, n, t, text, mapped);
        i = decodeSse2(in, n, t, text, mapped, i);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t unit = t.both[in[i]];
        text[i] = static_cast<char16_t>(unit);
        mapped[i] = static_cast<char16_t>(unit >> 16);
    }
}

namespace {
const std::unordered_map<char16_t, char>& inverseTable() {
    static const std::unordered_map<char16_t, char> inverse = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 256; ++i)
            m.emplace(kTable[i], static_cast<char>(i));
        return m;
    }();
    return inverse;
}
} // namespace

std::string encodeWindows1254(std::u16string_view text) {
    const auto& inverse = inverseTable();
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        auto it = inverse.find(c);
        out.push_back(it == inverse.end() ? '?' : it->second);
    }
    return out;
}

bool fitsWindows1254(char16_t unit) {
    return inverseTable().contains(unit);
}

} // namespace telvira
