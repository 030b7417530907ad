// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's command line and where the data folder is looked for.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDataFolder.h"
#include "core/form/CommandLine.h"
#include "core/text/DataFolder.h"
#include "core/text/Texts.h"

using namespace telvira;
using Paths = std::vector<std::filesystem::path>;

// Compares what three steps yield: dataFolderPlaces turns a given folder, the program's folder and
// the environment into an ordered list, firstFolder picks from such a list, and parseCommandLine
// sorts words into options, argument text or an error. The list is made from paths alone, so its
// cases need no folder on disk, while the choice looks at real entries in a temporary folder. A
// folder given on the command line reaches the lookup as an optional, and when it is set it
// replaces the whole list. The remaining cases fix the texts shown for errors, version and help.
TEST(DataFolder, FollowTheLookupOrderEachPlaceOnce) {
    const std::filesystem::path bin = "/opt/t/bin";
    const struct {
        const char* name;
        std::optional<std::filesystem::path> given;
        // The strings are HOME, XDG_DATA_HOME and XDG_DATA_DIRS, and an empty one counts as unset.
        // The system list is split at colons: "/a/::rel/b:/b/" gives "/a/", "", "rel/b" and "/b/",
        // of which just the absolute "/a/" and "/b/" become places.
        DataFolderEnvironment env;
        Paths places;
    } cases[] = {
        {"defaults",
         {},
         {"/home/u", "", ""},
         {"/opt/t/bin/data", "/home/u/.local/share/telvira/data", "/usr/local/share/telvira/data",
          "/usr/share/telvira/data", "/opt/t/share/telvira/data"}},
        {"variables set, trailing slashes, empty and relative entries skipped",
         {},
         {"/home/u", "/x/data-home/", "/a/::rel/b:/b/"},
         {"/opt/t/bin/data", "/x/data-home/telvira/data", "/a/telvira/data", "/b/telvira/data",
          "/opt/t/share/telvira/data"}},
        {"relative XDG_DATA_HOME falls back to HOME; no valid system entry gives the default",
         {},
         {"/home/u", "rel", "rel/only"},
         {"/opt/t/bin/data", "/home/u/.local/share/telvira/data", "/usr/local/share/telvira/data",
          "/usr/share/telvira/data", "/opt/t/share/telvira/data"}},
        {"no HOME: no user place",
         {},
         {"", "", "/usr/share"},
         {"/opt/t/bin/data", "/usr/share/telvira/data", "/opt/t/share/telvira/data"}},
        {"a given folder is the only place, even when it does not exist",
         std::filesystem::path("çevirim"),
         {"/home/u", "", ""},
         {"çevirim"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so a place out of order or named twice fails as well as a
        // missing one.
        EXPECT_EQ(dataFolderPlaces(c.given, bin, c.env), c.places);
    }
    // Installed in /usr/bin, the layout beside the program is /usr/share, named once.
    EXPECT_EQ(dataFolderPlaces({}, "/usr/bin", {"/root", "", ""}),
              (Paths{"/usr/bin/data", "/root/.local/share/telvira/data",
                     "/usr/local/share/telvira/data", "/usr/share/telvira/data"}));
}

TEST(DataFolder, TheFirstPlaceThatIsAFolderIsRead) {
    test::TempDataFolder t;
    const auto root = t.programFolder();
    const Paths places = {root / "yok", root / "dosya", root / "ikinci", root / "data"};
    std::filesystem::create_directory(root / "ikinci");
    // The unnamed stream is destroyed at the end of this statement, so the file is closed before
    // firstFolder looks at it.
    std::ofstream(root / "dosya").put('x'); // a file by the name is no folder
    EXPECT_EQ(firstFolder(places), root / "ikinci");
    // When no place is a folder the answer is an empty path, which a caller has to test for.
    EXPECT_EQ(firstFolder({root / "yok"}), std::filesystem::path());
}

TEST(CommandLine, OptionsComeFirstAndTheRestIsTheArgumentText) {
    using Args = std::vector<std::string>;
    const struct {
        Args args;
        // Words left after the options are joined by one blank: "info" and "x" give "info x". A
        // blank inside a word stays, so "info " differs from "info".
        std::u16string text;
        // Unset means that --data was absent, which is what lets dataFolderPlaces use its lookup
        // order.
        std::optional<std::filesystem::path> data;
        bool version;
        std::string error;
    } cases[] = {
        {{}, u"", {}, false, ""},
        {{"info"}, u"info", {}, false, ""},
        {{"info", "x"}, u"info x", {}, false, ""},
        {{"info "}, u"info ", {}, false, ""},
        {{"--data", "/d", "info"}, u"info", "/d", false, ""},
        {{"--data=/d ç"}, u"", "/d ç", false, ""},
        {{"--version"}, u"", {}, true, ""},
        {{"--", "--version"}, u"--version", {}, false, ""},
        {{"info", "--data", "/d"}, u"info --data /d", {}, false, ""}, // options come first
        {{"-x"}, u"-x", {}, false, ""},
        {{"--bilinmez"}, u"", {}, false, "bilinmeyen seçenek: --bilinmez"},
        {{"--data"}, u"", {}, false, "--data seçeneğine bir klasör verilmeli"},
        {{"--data="}, u"", {}, false, "--data seçeneğine bir klasör verilmeli"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine got = parseCommandLine(c.args);
        EXPECT_FALSE(got.help);
        EXPECT_EQ(got.argumentText, c.text);
        EXPECT_EQ(got.dataFolder, c.data);
        EXPECT_EQ(got.version, c.version);
        EXPECT_EQ(got.error, c.error);
    }
    // In the last list "/d" is taken as the value of --data, so "-h" after it still stands among
    // the options.
    for (const Args& help : {Args{"--help"}, Args{"-h", "--bilinmez"}, Args{"--data", "/d", "-h"}})
        EXPECT_TRUE(parseCommandLine(help).help);
    // "info" ends the options, so "--help" after it belongs to the argument text.
    EXPECT_FALSE(parseCommandLine({"info", "--help"}).help);
}

TEST(CommandLine, TakesTheSearchModesAndAStartReference) {
    const CommandLine c =
        parseCommandLine({"--word-start", "--all-words", "--goto", "bakara 255", "info"});
    EXPECT_TRUE(c.wordStart);
    EXPECT_TRUE(c.allWords);
    EXPECT_FALSE(c.lenient);
    // "bakara 255" arrives as one word, so its blank does not split it and "info" is left as
    // argument text.
    EXPECT_EQ(c.goTo, u"bakara 255");
    EXPECT_EQ(c.argumentText, u"info");
    const CommandLine none = parseCommandLine({});
    // goTo is tested for holding a value, not for its content.
    EXPECT_FALSE(none.wordStart || none.allWords || none.goTo);
    EXPECT_EQ(parseCommandLine({"--goto"}).error, "--goto seçeneğine bir sure ve ayet verilmeli");
}

TEST(CommandLine, VersionAndHelpTexts) {
    // TELVIRA_VERSION is a string literal that the compiler joins to the literal before it, so a
    // blank is needed between them.
    EXPECT_EQ(versionText(), "telvira " TELVIRA_VERSION);
    EXPECT_EQ(versionText("telvira-ara"), "telvira-ara " TELVIRA_VERSION);
    // The title strip carries the same version.
    EXPECT_EQ(texts::kTitle, u"Türkçe Telvira " TELVIRA_VERSION);
    const std::string help = readerHelp();
    // Help is searched for a few parts, which leaves its other wording free to change.
    for (const char* part : {"--data KLASÖR", "--version", "info", "~/.local/share/telvira/data",
                             "$XDG_DATA_DIRS", "/usr/share"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(CommandLine, DataGivenAgainAddsTranslationsAndCompareNamesThem) {
    const CommandLine c = parseCommandLine(
        {"--data", "/a", "--compare", "birinci,,üçüncü (2)", "--data=/b", "--data", "/c"});
    // The first --data sets the main folder; later ones go to moreData in the order given, whether
    // written with a blank or with "=".
    EXPECT_EQ(c.dataFolder, std::filesystem::path("/a"));
    EXPECT_EQ(c.moreData, (Paths{"/b", "/c"}));
    // Names are split at commas and the empty piece between ",," is dropped, while the blank in
    // "üçüncü (2)" stays.
    EXPECT_EQ(c.compare, (std::vector<std::u16string>{u"birinci", u"üçüncü (2)"}));
    EXPECT_EQ(parseCommandLine({"--compare"}).error,
              "--compare seçeneğine çeviri adları verilmeli");
}
