// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara's command line: its options, its help, and what they ask for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvira {

struct SearchCommandLine {
    std::optional<std::filesystem::path> data; // --data; else the usual places
    std::filesystem::path programFolder;
    std::string chapter; // empty: all chapters
    std::string word;
    bool lenient = false;
    bool count = false;
    bool colour = false;
    bool null = false;
};

// Reads the command line into `o`. A value means: end now with this exit status (help,
// version or a usage error, each already written; a write that fails is an error too).
std::optional<int> parseSearchCommandLine(int argc, char** argv, SearchCommandLine& o);

// The help text.
std::string searchUsage();

} // namespace telvira
