// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line parser the programs share: each declares its options, the parser reads the
// words after the program's name against them and lists them for --help.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

// The exit status of a command line the program cannot use.
inline constexpr int kUsageExitStatus = 2;

struct DeclaredOption {
    std::string name;      // with its dashes: "--data"
    std::string valueName; // as --help shows it ("KLASÖR"); empty for an option without value
    std::string help;      // its --help text; a line break continues under the first line
    // Said when the value is missing or empty; by default "NAME seçeneğine bir değer verilmeli".
    std::string missingValue = {};
    // The one-letter form ("-c"), understood where single-dash options are; --help lists it
    // before the long name. Letters of flags may be joined ("-ic"); a value may follow its
    // letter in the same word ("-eWORD") or come as the next word.
    std::string shortName = {};
    // The values the option takes; any other is refused with missingValue and the value given.
    std::vector<std::string> choices = {};
};

struct OptionTable {
    std::vector<DeclaredOption> options; // --help and --version are always understood
    // The first word that is not an option ends the options, the rest is left as it stands;
    // otherwise options and other words may come in any order.
    bool optionsFirst = false;
    // "-x" is an unknown option rather than a word ("-" alone stays a word, as for stdin).
    bool singleDashOptions = false;
    // The help text of "--", listed after --version when given.
    std::string endOfOptionsHelp = {};
    // --help lists "-h, --help", the short form beside the long one.
    bool listShortHelp = false;
};

struct ParsedOptions {
    bool help = false; // --help or -h: the parsing stops there, since nothing else is done then
    bool version = false;
    // The options given, in order, each with its value ("" for one without value); one given
    // twice is here twice, and value() gives the last.
    // A short option is recorded under its long name.
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> words; // the words that are not options
    std::string error; // a usage error in Turkish, without the program's name; empty when fine

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;
};

// args are the words after the program's name. "--" ends the options; "--name=value" and
// "--name value" give a value to an option that takes one.
ParsedOptions parseOptions(const OptionTable& table, const std::vector<std::string>& args);
ParsedOptions parseOptions(const OptionTable& table, int argc, char** argv);

// Writes a program's --help or --version text to standard output. 0 when it went out; else
// says so on standard error ("PROGRAM: standart çıktıya yazılamadı: REASON") and gives the
// usage exit status, as output that is lost must not pass for done.
int writeStandardOutput(std::string_view program, std::string_view text);
// The message of a standard output that could not take a write, with the system's reason.
std::string outputFailure(int error);

// The options' lines of --help, in the table's order: name and value, then the help text
// from the same column.
std::string optionHelp(const OptionTable& table);

} // namespace telvira
