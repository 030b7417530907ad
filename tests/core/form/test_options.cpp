// SPDX-License-Identifier: GPL-3.0-or-later
// The shared option parser: values, "--", "=", missing values, unknown and repeated options,
// the two orders of words, and the help lines it lists.
#include <gtest/gtest.h>

#include "core/form/Options.h"

using namespace telvira;
using Args = std::vector<std::string>;
using Given = std::vector<std::pair<std::string, std::string>>;

namespace {

// Declared as the importer declares its options: words anywhere, "-x" is an option.
OptionTable anywhere() {
    // Each option gives its name, value name, help and the message for a missing value; an empty
    // value name makes it a flag. After the list, false lets words stand between options, and true
    // makes an undeclared "-x" an error instead of a word.
    return {{{"--names", "ADLAR", "sure adları", "--names bir dosya adı ister"},
             {"--utf8", "", "UTF-8 yazar"},
             {"--force", "", "üzerine yazar"}},
            false,
            true};
}

} // namespace

// Words are read from left to right, and parsing stops at the first error or help. So "--utf8 -h
// --bilinmez" keeps --utf8, sets help and reports no error, while "--bilinmez --help" reports the
// error and leaves help false. Version does not stop it: the "a" after "--version" is still taken
// as a word.
TEST(OptionTable, ParseTheDeclaredOptionsAndTheWords) {
    const struct {
        const char* name;
        Args args;
        // Pairs stand in the order they were given, under the option's name; a flag carries an
        // empty value.
        Given given;
        Args words;
        std::string error;
        // These defaults let a row leave out both flags when it expects neither.
        bool help = false, version = false;
    } cases[] = {
        {"nothing", {}, {}, {}, ""},
        {"flags and words in any order",
         {"a", "--utf8", "b", "--force"},
         {{"--utf8", ""}, {"--force", ""}},
         {"a", "b"},
         ""},
        {"a value after a blank", {"--names", "n.txt", "a"}, {{"--names", "n.txt"}}, {"a"}, ""},
        {"a value after =, blanks and = kept",
         {"--names=n = ç.txt"},
         {{"--names", "n = ç.txt"}},
         {},
         ""},
        {"a value that looks like an option",
         {"--names", "--utf8"},
         {{"--names", "--utf8"}},
         {},
         ""},
        {"-- ends the options", {"--", "--utf8", "-x", "--"}, {}, {"--utf8", "-x", "--"}, ""},
        {"- alone is a word (standard input)", {"-", "d"}, {}, {"-", "d"}, ""},
        {"repeated: both kept",
         {"--names", "a", "--names=b"},
         {{"--names", "a"}, {"--names", "b"}},
         {},
         ""},
        {"missing value", {"a", "--names"}, {}, {"a"}, "--names bir dosya adı ister"},
        {"empty value", {"--names="}, {}, {}, "--names bir dosya adı ister"},
        {"unknown option", {"--utf-8"}, {}, {}, "bilinmeyen seçenek: --utf-8"},
        {"unknown short option", {"-x"}, {}, {}, "bilinmeyen seçenek: -x"},
        {"a value given to a flag", {"--force=yes"}, {}, {}, "bilinmeyen seçenek: --force=yes"},
        {"help ends the parsing", {"--utf8", "-h", "--bilinmez"}, {{"--utf8", ""}}, {}, "", true},
        {"an error before help wins",
         {"--bilinmez", "--help"},
         {},
         {},
         "bilinmeyen seçenek: --bilinmez"},
        {"version goes on", {"--version", "a"}, {}, {"a"}, "", false, true},
        {"after --, help is a word", {"--", "--help"}, {}, {"--help"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedOptions p = parseOptions(anywhere(), c.args);
        EXPECT_EQ(p.given, c.given);
        EXPECT_EQ(p.words, c.words);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.help, c.help);
        EXPECT_EQ(p.version, c.version);
    }
    // given keeps both pairs, and value() has to choose between them.
    const ParsedOptions twice = parseOptions(anywhere(), {"--names", "a", "--names=b"});
    EXPECT_EQ(twice.value("--names"), "b"); // the last one counts
    EXPECT_TRUE(parseOptions(anywhere(), {"--force"}).has("--force"));
    EXPECT_FALSE(parseOptions(anywhere(), {"--force"}).has("--utf8"));
    // An option that was not given has no value at all, unlike a given flag, whose value is the
    // empty string.
    EXPECT_EQ(parseOptions(anywhere(), {}).value("--names"), std::nullopt);
}

TEST(OptionTable, OptionsFirstLeavesTheRestAsItStands) {
    // Here true makes the first plain word end the options. The last member is left out, so "-x"
    // counts as a word.
    OptionTable table{{{"--data", "KLASÖR", "veri klasörü"}}, true};
    // "--data" takes "/d", then "info" ends the options. The second "--data" is therefore a plain
    // word and does not replace "/d".
    const ParsedOptions p = parseOptions(table, {"--data", "/d", "info", "--data", "-x"});
    EXPECT_EQ(p.value("--data"), "/d");
    EXPECT_EQ(p.words, (Args{"info", "--data", "-x"}));
    // "-x" is the first word here, so the unknown "--bilinmez" after it passes without an error.
    EXPECT_EQ(parseOptions(table, {"-x", "--bilinmez"}).words, (Args{"-x", "--bilinmez"}));
    // Without a message of its own, a missing value is said in general words.
    EXPECT_EQ(parseOptions(table, {"--data"}).error, "--data seçeneğine bir değer verilmeli");
}

TEST(OptionTable, HelpListsEachOptionInOneColumn) {
    OptionTable table = anywhere();
    // Entry 1 is --utf8. The line feed in its help must continue under the help column, not at the
    // margin.
    table.options[1].help = "iki\nsatır";
    table.endOfOptionsHelp = "seçeneklerin sonu";
    // Each help text starts after 17 characters: two blanks, the 13 of "--names ADLAR" and two
    // more blanks. Shorter entries are filled up with blanks to the same place.
    EXPECT_EQ(optionHelp(table), "  --names ADLAR  sure adları\n"
                                 "  --utf8         iki\n"
                                 "                 satır\n"
                                 "  --force        üzerine yazar\n"
                                 "  --help         bu yardımı gösterir\n"
                                 "  --version      sürümü gösterir\n"
                                 "  --             seçeneklerin sonu\n");
}

// Letters in a joined word are read one by one, and the first that takes a value claims the rest
// of the word: "-ce-x" gives --count, then --word with "-x". With nothing left in the word, as in
// "-e", the next word is the value even if it starts with a dash. Results carry the long name, so
// a caller need not know the short one.
TEST(OptionTable, ShortFormsJoinAndTakeTheirValues) {
    // Declared as the search tool declares its grep-like options.
    const OptionTable table{
        {{"--count", "", "sayar", {}, "-c"},
         {"--quiet", "", "sessiz", {}, "-q"},
         {"--word", "KELİME", "kelime", "-e seçeneğine bir kelime verilmeli", "-e"},
         {"--color",
          "ZAMAN",
          "renk",
          "--color seçeneğine auto, always ya da never verilmeli",
          "",
          {"auto", "always", "never"}}},
        false,
        true};
    const struct {
        const char* name;
        Args args;
        Given given;
        Args words;
        // An unknown ASCII letter is named alone, as "-x" for "-cx". A letter beyond ASCII takes
        // several bytes in UTF-8, so the whole word is named instead of a cut piece of the letter.
        std::string error;
    } cases[] = {
        {"a short flag is its long name", {"-c", "a"}, {{"--count", ""}}, {"a"}, ""},
        {"joined flags", {"-qc"}, {{"--quiet", ""}, {"--count", ""}}, {}, ""},
        {"a value in the next word", {"-e", "-x"}, {{"--word", "-x"}}, {}, ""},
        {"a value in the same word", {"-ce-x"}, {{"--count", ""}, {"--word", "-x"}}, {}, ""},
        {"a missing short value", {"-e"}, {}, {}, "-e seçeneğine bir kelime verilmeli"},
        {"an unknown letter among known ones", {"-cx"}, {}, {}, "bilinmeyen seçenek: -x"},
        {"an unknown letter alone", {"-i"}, {}, {}, "bilinmeyen seçenek: -i"},
        {"a letter beyond ASCII names the word",
         {"-şeytan"},
         {},
         {},
         "bilinmeyen seçenek: -şeytan"},
        {"a value it takes", {"--color=auto"}, {{"--color", "auto"}}, {}, ""},
        {"a value it does not take is named",
         {"--color", "şeytan"},
         {},
         {},
         "--color seçeneğine auto, always ya da never verilmeli (verilen: şeytan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedOptions p = parseOptions(table, c.args);
        EXPECT_EQ(p.error, c.error);
        // Rows with an error compare the message alone. For "-cx" it stays open whether the
        // --count read before the unknown letter is kept.
        if (c.error.empty()) {
            EXPECT_EQ(p.given, c.given);
            EXPECT_EQ(p.words, c.words);
        }
    }
    // The first line takes 23 characters with its line feed, and the other 7 reach into the next
    // entry to show that it starts with its short form.
    EXPECT_EQ(optionHelp(table).substr(0, 30), "  -c, --count    sayar\n  -q, -");
}
