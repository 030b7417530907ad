// UTF-8 conversion; lone surrogates are written as U+FFFD, ill-formed input read as U+FFFD.
#include "core/text/Utf.h"

namespace telvira {
namespace {

void put(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        put(out, c);
    }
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
    // Never more units than bytes: a four-byte sequence gives two units, the rest one.
    std::u16string out(text.size(), u'\0');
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
    out.resize(o);
    return out;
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
