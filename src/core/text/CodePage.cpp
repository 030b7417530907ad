// Windows-1254 decoding and encoding by a 256-entry table.
#include "core/text/CodePage.h"

#include <array>
#include <cstdint>
#include <unordered_map>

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
    std::u16string out;
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = kTable[static_cast<unsigned char>(bytes[i])];
    return out;
}

void decodeWindows1254Mapped(std::string_view bytes, const char16_t* map, std::u16string& text,
                             std::u16string& mapped) {
    // One look-up per byte gives both units: the decoded one and its mapped form. Made once
    // per map, not once per file.
    static const char16_t* madeFor = nullptr;
    static uint32_t both[256];
    if (madeFor != map) {
        for (int i = 0; i < 256; ++i)
            both[i] = kTable[i] | static_cast<uint32_t>(map[kTable[i]]) << 16;
        madeFor = map;
    }
    text.resize(bytes.size());
    mapped.resize(bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* out = text.data();
    char16_t* outMapped = mapped.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint32_t unit = both[in[i]];
        out[i] = static_cast<char16_t>(unit);
        outMapped[i] = static_cast<char16_t>(unit >> 16);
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
