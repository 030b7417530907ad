// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's command line: options first, then the argument text the information start reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form/Options.h"

namespace telvira {

struct CommandLine {
    bool help = false;
    bool version = false;
    // --data: the one folder to read instead of looking in the usual places; given again,
    // the first is that folder and the others are more translations to compare it with.
    std::optional<std::filesystem::path> dataFolder;
    std::vector<std::filesystem::path> moreData;
    // --compare NAME[,NAME...]: the compare window opens at start with these translations.
    std::vector<std::u16string> compare;
    // --lenient: the search starts not telling c from ç, i from ı and so on.
    bool lenient = false;
    // --word-start, --all-words: the search starts with that word mode on.
    bool wordStart = false;
    bool allWords = false;
    // --goto: the reference shown once the first chapter has been (as typed in the go-to box).
    std::optional<std::u16string> goTo;
    // The words after the options, joined by one blank, compared with "info" as they stand.
    std::u16string argumentText;
    // An unknown option or one without its value (UTF-8, for standard error); empty when fine.
    std::string error;
};

// args are the words after the program's name. Options end at the first word that is not
// one, or after "--"; --help stops the parsing, since nothing else is done then.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// "telvira 1.1", from the project's version; each program names itself.
std::string versionText(std::string_view program = "telvira");
// The reader's --help text, in Turkish.
std::string readerHelp();
// Where the data folder is looked for, a paragraph of both programs' --help.
std::string dataFolderHelp();
// Which translations are found beside the data folder and how they are named, a paragraph of
// both programs' --help.
std::string translationsHelp();
// The search's mode options as both programs declare them.
const DeclaredOption& lenientOption();
const DeclaredOption& wordStartOption();
const DeclaredOption& allWordsOption();

} // namespace telvira
