// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the search's unit tables: writes, from ICU's Unicode data, every 16-bit
// unit whose simple upper-case mapping is another 16-bit unit, and the ranges of units that
// belong to a word, so the program needs no ICU.
#include <cstdio>

#include <unicode/uchar.h>
#include <unicode/uversion.h>

namespace {

// A letter, a decimal digit, or a mark that sits on one.
bool inWord(UChar32 c) {
    return u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

void writeWordRanges(std::FILE* out) {
    std::fprintf(out,
                 "// Generated at build time by make_case_table from Unicode %s; do not edit.\n",
                 U_UNICODE_VERSION);
    std::fprintf(out,
                 "// {first, last} of every run of units that are letters, digits or marks.\n");
    UChar32 first = -1;
    for (UChar32 c = 0; c <= 0x10000; ++c) {
        const bool in = c < 0x10000 && !(c >= 0xD800 && c <= 0xDFFF) && inWord(c);
        if (in && first < 0)
            first = c;
        if (!in && first >= 0) {
            std::fprintf(out, "{0x%04X, 0x%04X},\n", static_cast<unsigned>(first),
                         static_cast<unsigned>(c - 1));
            first = -1;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_case_table OUTPUT [WORD_UNITS_OUTPUT]\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated at build time by make_case_table from Unicode %s; do not edit.\n",
                 U_UNICODE_VERSION);
    std::fprintf(out, "// {unit, simple upper-case unit} for every unit that changes.\n");
    for (UChar32 c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // half of a pair: a single unit has no case
        const UChar32 upper = u_toupper(c);
        if (upper != c && upper >= 0 && upper <= 0xFFFF)
            std::fprintf(out, "{0x%04X, 0x%04X},\n", static_cast<unsigned>(c),
                         static_cast<unsigned>(upper));
    }
    if (std::fclose(out) != 0)
        return 1;
    if (argc == 3) {
        std::FILE* words = std::fopen(argv[2], "w");
        if (!words) {
            std::perror(argv[2]);
            return 1;
        }
        writeWordRanges(words);
        if (std::fclose(words) != 0)
            return 1;
    }
    return 0;
}
