// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the words of a command line against a program's declared options.
#include "core/form/Options.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "core/text/SystemError.h"
#include "core/text/Utf8Output.h"

#include <algorithm>

namespace telvira {
namespace {

// The name is compared whole, dashes included, so the caller must cut off "=value" first. The
// pointer refers into the table's own list and holds only while that list is unchanged; null means
// the option is not declared.
const DeclaredOption* find(const OptionTable& table, std::string_view name) {
    const auto it = std::find_if(table.options.begin(), table.options.end(),
                                 [&](const DeclaredOption& o) { return o.name == name; });
    return it == table.options.end() ? nullptr : &*it;
}

// The size test comes first, so an option without a short form is passed over before its second
// character is read.
const DeclaredOption* findShort(const OptionTable& table, char letter) {
    const auto it = std::find_if(table.options.begin(), table.options.end(), [&](const auto& o) {
        return o.shortName.size() == 2 && o.shortName[1] == letter;
    });
    return it == table.options.end() ? nullptr : &*it;
}

std::string missingValueText(const DeclaredOption& option) {
    return option.missingValue.empty() ? option.name + " seçeneğine bir değer verilmeli"
                                       : option.missingValue;
}

// An error text, or empty when the value is one the option takes.
std::string checkChoice(const DeclaredOption& option, const std::string& value) {
    // An option without choices takes any value. Otherwise the match is exact, letter case
    // included: "Auto" is refused where "auto" is declared.
    if (option.choices.empty() ||
        std::find(option.choices.begin(), option.choices.end(), value) != option.choices.end())
        return {};
    return missingValueText(option) + " (verilen: " + value + ")";
}

// A bare "--" is not an option by this test; parseOptions deals with it before asking. Without
// singleDashOptions, "-x" counts as an ordinary word.
bool looksLikeOption(const OptionTable& table, const std::string& word) {
    if (word.size() > 2 && word.starts_with("--"))
        return true;
    return table.singleDashOptions && word.size() > 1 && word[0] == '-';
}

// Code points, for the help's columns: the value names hold Turkish letters.
size_t width(std::string_view utf8) {
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so "KLASÖR" counts as 6
    // although it takes 7 bytes.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void addHelpLine(std::string& out, const std::string& left, const std::string& help) {
    // The inner min keeps the unsigned subtraction from wrapping when the left part is wider than
    // the column. "--chapter N" is 11 wide and gets 4 spaces; "-e, --word KELİME" is 17 wide and
    // gets the minimum of 2, so its help starts further right.
    constexpr size_t kColumn = 15;
    out += "  " + left +
           std::string(std::max<size_t>(2, kColumn - std::min(kColumn, width(left))), ' ');
    for (const char c : help) {
        out += c;
        if (c == '\n')
            out += std::string(2 + kColumn, ' ');
    }
    out += '\n';
}

} // namespace

// Only long names are found: "-c" on the command line is recorded as "--count", so asking for "-c"
// gives false.
bool ParsedOptions::has(std::string_view name) const {
    return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
}

std::optional<std::string> ParsedOptions::value(std::string_view name) const {
    // Walking backwards makes the last one given win: after "--color auto --color never" the value
    // is "never".
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

ParsedOptions parseOptions(const OptionTable& table, const std::vector<std::string>& args) {
    ParsedOptions p;
    // The index is shared with takeValue, which moves it on when it uses up the next word, so the
    // loop does not read that word again as an option.
    size_t i = 0;
    // Takes option's value from the rest of its word or from the next word; false on an error.
    auto takeValue = [&](const DeclaredOption& option, std::optional<std::string> inWord) {
        std::string value;
        // A value in the same word counts even when it is empty, so "--data=" never reaches for
        // the next word. The next word is taken whatever it looks like: "-e -x" gives the value
        // "-x", and "--word --help" does not ask for help.
        if (inWord)
            value = std::move(*inWord);
        else if (i + 1 < args.size())
            value = args[++i];
        // Three cases end here: nothing after "=", an empty next word, and no next word at all.
        if (value.empty()) {
            p.error = missingValueText(option);
            return false;
        }
        if (std::string bad = checkChoice(option, value); !bad.empty()) {
            p.error = std::move(bad);
            return false;
        }
        p.given.emplace_back(option.name, std::move(value));
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping over "--" here makes the copy after the loop start at the word behind it.
        if (a == "--") {
            ++i;
            break;
        }
        // Tested before the single-dash rules, so "-h" works in every table, but only as a word of
        // its own: in "-ih" the h is looked up like any other letter.
        if (a == "--help" || a == "-h") {
            p.help = true;
            return p;
        }
        // Parsing goes on, so a later mistake is still reported and a later --help still takes
        // effect.
        if (a == "--version") {
            p.version = true;
            continue;
        }
        if (!looksLikeOption(table, a)) {
            // The index stays on this word, so the copy after the loop begins with it and takes
            // everything behind it unread, a "--" included.
            if (table.optionsFirst)
                break;
            p.words.push_back(a);
            continue;
        }
        if (!a.starts_with("--")) {
            // One or more letters after one dash; the first that takes a value ends the word.
            for (size_t k = 1; k < a.size(); ++k) {
                const DeclaredOption* option = findShort(table, a[k]);
                if (!option) {
                    p.error = "bilinmeyen seçenek: -" + std::string(1, a[k]);
                    // Such a byte is part of a longer UTF-8 character, and printing it alone would
                    // give broken text, so the whole word is shown instead.
                    if (static_cast<unsigned char>(a[k]) >= 0x80)
                        p.error = "bilinmeyen seçenek: " + a;
                    return p;
                }
                if (option->valueName.empty()) {
                    p.given.emplace_back(option->name, "");
                    continue;
                }
                std::optional<std::string> rest;
                // Left unset when the letter ends the word, which sends takeValue to the next one.
                // In "-ceWORD", c is recorded as a flag and e takes "WORD"; a "=" is not split off
                // here, so "-e=x" gives "=x".
                if (k + 1 < a.size())
                    rest = a.substr(k + 1);
                if (!takeValue(*option, rest))
                    return p;
                break;
            }
            continue;
        }
        // Only the first "=" separates: "--data=a=b" gives "a=b". Without one, substr up to npos
        // is the whole word.
        const size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        const DeclaredOption* option = find(table, name);
        // A flag written with "=", such as "--count=3", is refused as unknown, since it has no
        // place for a value.
        if (!option || (option->valueName.empty() && eq != std::string::npos)) {
            p.error = "bilinmeyen seçenek: " + a;
            return p;
        }
        if (option->valueName.empty()) {
            p.given.emplace_back(name, "");
            continue;
        }
        std::optional<std::string> inWord;
        if (eq != std::string::npos)
            inWord = a.substr(eq + 1);
        if (!takeValue(*option, inWord))
            return p;
    }
    // When the loop ran to the end, the index equals the word count and nothing is added.
    p.words.insert(p.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return p;
}

ParsedOptions parseOptions(const OptionTable& table, int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range must not start behind its end.
    return parseOptions(table, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

std::string optionHelp(const OptionTable& table) {
    std::string out;
    for (const DeclaredOption& o : table.options) {
        const std::string names = o.shortName.empty() ? o.name : o.shortName + ", " + o.name;
        addHelpLine(out, o.valueName.empty() ? names : names + " " + o.valueName, o.help);
    }
    addHelpLine(out, table.listShortHelp ? "-h, --help" : "--help", "bu yardımı gösterir");
    addHelpLine(out, "--version", "sürümü gösterir");
    if (!table.endOfOptionsHelp.empty())
        addHelpLine(out, "--", table.endOfOptionsHelp);
    return out;
}

std::string outputFailure(int error) {
    return "standart çıktıya yazılamadı: " + systemErrorText(error);
}

int writeStandardOutput(std::string_view program, std::string_view text) {
    // Cleared so that an older error is not given as the reason; EIO stands in when the write
    // fails without setting errno.
    errno = 0;
    if (writeAll(STDOUT_FILENO, text))
        return 0;
    const std::string message =
        std::string(program) + ": " + outputFailure(errno ? errno : EIO) + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kUsageExitStatus;
}

} // namespace telvira
