// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 conversion; lone surrogates are written as U+FFFD, ill-formed input read as U+FFFD.
#include "core/text/Utf.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TELVIRA_SSSE3_OUTPUT 1
#endif

#include "core/text/Processor.h"

namespace telvira {
namespace {

// Writes one code point at out and returns the end.
char* put(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The UTF-8 bytes of every unit below U+0800 (the whole of Windows-1254 but a few punctuation
// marks) in store order, so that most units cost a look-up and a store, not a branch that the
// next Turkish letter mispredicts.
struct ShortForms {
    uint16_t form[0x800];
};

constexpr ShortForms makeShortForms() {
    ShortForms t{};
    for (uint32_t c = 0; c < 0x800; ++c) {
        const uint32_t first = c < 0x80 ? c : 0xC0 | (c >> 6);
        const uint32_t second = c < 0x80 ? 0 : 0x80 | (c & 0x3F);
        t.form[c] = static_cast<uint16_t>(
            std::endian::native == std::endian::little ? first | second << 8 : first << 8 | second);
    }
    return t;
}

constexpr ShortForms kShortForms = makeShortForms();

// Writes a unit below U+0800 and returns the end.
inline char* writeShort(char16_t c, char* out) {
    std::memcpy(out, &kShortForms.form[c], 2); // an ASCII unit's second byte is spare
    // The length from the unit, not from the table: the next store waits for no load.
    return out + 1 + (c >= 0x80);
}

// Writes the code point that starts at s (a pair of surrogates, or U+FFFD for a lone one) and
// returns what follows it.
const char16_t* writeOne(const char16_t* s, const char16_t* end, char*& out) {
    char32_t c = *s++;
    if (c >= 0xD800 && c <= 0xDBFF && s < end && *s >= 0xDC00 && *s <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (*s++ - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
        c = 0xFFFD;
    out = put(out, c);
    return s;
}

#if TELVIRA_SSSE3_OUTPUT
// For each set of two-byte units among eight (bit k for unit k), the byte order that drops the
// spare second byte of the one-byte units.
struct PackOrders {
    unsigned char order[256][16];
    unsigned char length[256]; // bytes written, eight and one for each two-byte unit
};

constexpr PackOrders makePackOrders() {
    PackOrders t{};
    for (int mask = 0; mask < 256; ++mask) {
        int o = 0;
        for (int k = 0; k < 8; ++k) {
            t.order[mask][o++] = static_cast<unsigned char>(2 * k);
            if (mask >> k & 1)
                t.order[mask][o++] = static_cast<unsigned char>(2 * k + 1);
        }
        t.length[mask] = static_cast<unsigned char>(o);
        while (o < 16)
            t.order[mask][o++] = 0x80; // a zero byte, past the end of what counts
    }
    return t;
}

constexpr PackOrders kPackOrders = makePackOrders();

// Eight units below U+0800 a step, Turkish letters and all: both bytes of every unit made side
// by side, then shuffled together; the last few units go through a zero-padded step. Returns
// the end, or the place of the first unit from U+0800 up, with all before it written.
__attribute__((target("ssse3"))) const char16_t* writeShortUnits(const char16_t* s,
                                                                 const char16_t* end, char*& at) {
    const __m128i zero = _mm_setzero_si128();
    char* out = at; // in a register, not read back through the reference at every step
    while (s < end) {
        const auto left = static_cast<size_t>(end - s);
        __m128i units;
        if (left >= 8) {
            units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        } else {
            char16_t padded[8] = {}; // NULs, one byte each, after all that counts
            std::memcpy(padded, s, left * sizeof(char16_t));
            units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded));
        }
        const __m128i high = _mm_or_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x7FF)),
                                          _mm_cmplt_epi16(units, zero));
        const auto marks = static_cast<unsigned>(_mm_movemask_epi8(high));
        // A step with a wide unit writes the units before it.
        const size_t taken = marks != 0 ? size_t(std::countr_zero(marks) / 2) : left < 8 ? left : 8;
        const __m128i twoBytes = _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F));
        // No branch for steps of ASCII alone: in Turkish text they come and go unforeseeably.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(twoBytes, zero)));
        const __m128i lead = _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0));
        const __m128i trail =
            _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
        const __m128i pair = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
        const __m128i bytes =
            _mm_or_si128(_mm_and_si128(twoBytes, pair), _mm_andnot_si128(twoBytes, units));
        const __m128i order =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackOrders.order[mask]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, order));
        s += taken;
        out += kPackOrders.length[mask & ((1u << taken) - 1)] - (8 - taken);
        if (marks != 0)
            break;
    }
    at = out;
    return s;
}

// The same sixteen units a step, in the two halves of an AVX2 register, while at least sixteen
// are left; stops before a step that holds a unit from U+0800 up.
__attribute__((target("avx2"))) const char16_t*
writeShortUnitsWide(const char16_t* s, const char16_t* end, char*& at) {
    const __m256i zero = _mm256_setzero_si256();
    char* out = at;
    for (; end - s >= 16; s += 16) {
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i high = _mm256_or_si256(_mm256_cmpgt_epi16(units, _mm256_set1_epi16(0x7FF)),
                                             _mm256_cmpgt_epi16(zero, units));
        if (!_mm256_testz_si256(high, high))
            break;
        const __m256i twoBytes = _mm256_cmpgt_epi16(units, _mm256_set1_epi16(0x7F));
        // Within each half: bits 0-7 for the first eight units, 16-23 for the next eight.
        const auto mask =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(twoBytes, zero)));
        const unsigned first = mask & 0xFF, second = mask >> 16 & 0xFF;
        const __m256i lead = _mm256_or_si256(_mm256_srli_epi16(units, 6), _mm256_set1_epi16(0xC0));
        const __m256i trail = _mm256_or_si256(_mm256_and_si256(units, _mm256_set1_epi16(0x3F)),
                                              _mm256_set1_epi16(0x80));
        const __m256i bytes =
            _mm256_blendv_epi8(units, _mm256_or_si256(lead, _mm256_slli_epi16(trail, 8)), twoBytes);
        const __m256i order = _mm256_inserti128_si256(
            _mm256_castsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackOrders.order[first]))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackOrders.order[second])), 1);
        const __m256i packed = _mm256_shuffle_epi8(bytes, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
        out += kPackOrders.length[first];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_extracti128_si256(packed, 1));
        out += kPackOrders.length[second];
    }
    at = out;
    return s;
}
#endif

} // namespace

char* writeUtf8(std::u16string_view text, char* out) {
    const char16_t* s = text.data();
    const char16_t* end = s + text.size();
    [[maybe_unused]] const Tier tier = kernelTier();
    while (s < end) {
#if TELVIRA_SSSE3_OUTPUT
        if (tier >= Tier::Ssse3) {
            // The narrower steps take over where the wider stop: at the end, or at a step
            // that holds a wide unit, which they write up to.
            if (tier >= Tier::Avx2)
                s = writeShortUnitsWide(s, end, out);
            s = writeShortUnits(s, end, out);
            if (s == end)
                break;
            s = writeOne(s, end, out);
            continue;
        }
#endif
#if defined(__SSE2__)
        // Runs of ASCII, most of a Turkish text, eight units at a time.
        while (tier >= Tier::Sse2 && end - s >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            // Units above 0x7F (taken as signed, the high ones too) set a mark.
            const __m128i wide = _mm_or_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F)),
                                              _mm_cmplt_epi16(units, _mm_setzero_si128()));
            const auto marks = static_cast<unsigned>(_mm_movemask_epi8(wide));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            if (marks == 0) {
                s += 8;
                out += 8;
                continue;
            }
            const int ascii = std::countr_zero(marks) / 2; // stored above; the rest is redone
            s += ascii;
            out += ascii;
            break;
        }
        if (s == end)
            break;
#endif
        if (*s < 0x800) {
            out = writeShort(*s++, out);
            continue;
        }
        s = writeOne(s, end, out);
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out(utf8Room(text.size()), '\0');
    out.resize(static_cast<size_t>(writeUtf8(text, out.data()) - out.data()));
    return out;
}

namespace {

// One step of the strict decoder over p[0..size), size > 0; inlined into the loops below.
inline Utf8Step step(const unsigned char* p, size_t size) {
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return {1, lead, true};
    // The lead byte fixes the length and the range of the second byte; that range is what
    // shuts out overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {1, 0xFFFD, false}; // a continuation byte, C0, C1 or F5..FF
    }
    char32_t cp = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        // The bytes taken so far are a maximal subpart: one U+FFFD for all of them, and the
        // byte that broke the sequence starts the next step.
        if (k >= size || p[k] < low || p[k] > high)
            return {k, 0xFFFD, false};
        cp = (cp << 6) | (p[k] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {length, cp, true};
}

const unsigned char* data(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

} // namespace

Utf8Step decodeUtf8Step(std::string_view bytes, size_t pos) {
    return step(data(bytes) + pos, bytes.size() - pos);
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    out.resize(fromUtf8(text, out.data()));
    return out;
}

size_t fromUtf8(std::string_view text, char16_t* out) {
    const unsigned char* p = data(text);
    size_t i = 0, o = 0;
    while (i < text.size()) {
        if (p[i] < 0x80) {
            out[o++] = p[i++];
            continue;
        }
        const Utf8Step s = step(p + i, text.size() - i);
        char32_t cp = s.codePoint;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[o++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[o++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[o++] = static_cast<char16_t>(cp);
        }
        i += s.length;
    }
    return o;
}

bool isValidUtf8(std::string_view bytes) {
    const unsigned char* p = data(bytes);
    size_t i = 0;
    while (i < bytes.size()) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const Utf8Step s = step(p + i, bytes.size() - i);
        if (!s.valid)
            return false;
        i += s.length;
    }
    return true;
}

} // namespace telvira
