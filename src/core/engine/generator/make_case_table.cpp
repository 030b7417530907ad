// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the search's case table: writes, from ICU's Unicode data, every 16-bit
// unit whose simple upper-case mapping is another 16-bit unit, so the program needs no ICU.
#include <cstdio>

#include <unicode/uchar.h>
#include <unicode/uversion.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_case_table OUTPUT\n");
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
    return std::fclose(out) == 0 ? 0 : 1;
}
