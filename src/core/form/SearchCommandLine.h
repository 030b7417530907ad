// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara's command line: its options, its help, and what they ask for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvira {

struct SearchCommandLine {
    std::optional<std::filesystem::path> data; // --data; else the usual places
    // --data given again: more translations searched beside the first, each hit named.
    std::vector<std::filesystem::path> moreData;
    bool list = false; // --list: the translations found, instead of a search
    std::filesystem::path programFolder;
    std::string chapter; // empty: all chapters
    std::string word;
    bool lenient = false;
    bool wordStart = false;
    bool allWords = false;
    bool count = false;
    bool colour = false;
    bool null = false;
    bool quiet = false;        // -q: nothing printed, only the exit status
    bool listChapters = false; // -l: the chapters with hits, one a line
    bool noSummary = false;    // -s: no "N kayıt bulundu." on standard error
    // --show: the verses of a reference, printed as hits, instead of a search.
    std::optional<std::string> show;
};

// Reads the command line into `o`. A value means: end now with this exit status (help,
// version or a usage error, each already written; a write that fails is an error too).
std::optional<int> parseSearchCommandLine(int argc, char** argv, SearchCommandLine& o);

// The help text.
std::string searchUsage();

} // namespace telvira
