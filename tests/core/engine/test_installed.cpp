// SPDX-License-Identifier: GPL-3.0-or-later
// Finding translations: the first data folder, the others given, those installed under
// telvira/ceviriler in the user's and the system's data folders, and their names.
#include <gtest/gtest.h>

#include <fstream>

#include "ThreeTranslations.h"
#include "core/engine/Installed.h"
#include "core/text/Utf.h"

using namespace telvira;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> described(const std::vector<InstalledTranslation>& found) {
    std::vector<std::string> out;
    for (const auto& t : found)
        out.push_back(toUtf8(t.name) + "=" + t.folder.lexically_normal().string());
    return out;
}

} // namespace

TEST(InstalledTranslations, FirstFolderThenGivenThenUserThenSystem) {
    test::ThreeTranslations three;
    const fs::path& root = three.root();
    // Not translations: no index, and a plain file.
    fs::create_directories(three.userData() / "telvira/ceviriler/bos");
    std::ofstream(three.userData() / "telvira/ceviriler/dosya") << "x";
    // The same name as the first, in another place.
    fs::create_directories(root / "other/birinci");
    const DataFolderEnvironment env{"/nohome", three.userData().string(),
                                    "relative/share:" + three.systemData().string()};

    const auto found = installedTranslations(
        {three.first(), root / "other/birinci", three.second(), three.first() / "."}, root / "prog",
        env);
    EXPECT_EQ(described(found), (std::vector<std::string>{
                                    "birinci=" + three.first().string(),
                                    "birinci (2)=" + (root / "other/birinci").string(),
                                    "ikinci=" + three.second().string(),
                                    toUtf8(u"üçüncü=") + three.third().string(),
                                }));
    EXPECT_EQ(findTranslation(found, u"ikinci"), 2);
    EXPECT_EQ(findTranslation(found, u"yok"), -1);
}

TEST(InstalledTranslations, DefaultFolderIsFoundAsTheReaderFindsItAndNamedDefault) {
    test::ThreeTranslations three;
    const fs::path program = three.root() / "prog";
    fs::create_directories(program / "data");
    const DataFolderEnvironment env{"", three.userData().string(), three.systemData().string()};
    const auto found = installedTranslations({}, program, env);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, kDefaultTranslationName);
    EXPECT_EQ(found[0].folder, program / "data");
    EXPECT_EQ(found[1].name, u"ikinci");
    EXPECT_EQ(found[2].name, u"üçüncü");

    // HOME stands in for an unset XDG_DATA_HOME; with no folder anywhere the first place is
    // kept, so the reader can say it is missing.
    const DataFolderEnvironment home{(three.root() / "h").string(), "", "/nonexistent"};
    fs::create_directories(three.root() / "h/.local/share/telvira/ceviriler");
    fs::copy(three.second(), three.root() / "h/.local/share/telvira/ceviriler/ev");
    const auto fromHome = installedTranslations({}, three.root() / "none", home);
    ASSERT_EQ(fromHome.size(), 2u);
    EXPECT_EQ(fromHome[0].folder, three.root() / "none/data");
    EXPECT_EQ(fromHome[1].name, u"ev");
}

TEST(InstalledTranslations, UserFolderForAnImportIsUnderCevirilerAndRefusesPaths) {
    const DataFolderEnvironment env{"/home/u", "", ""};
    EXPECT_EQ(userTranslationFolder(u"yeni", env),
              fs::path("/home/u/.local/share/telvira/ceviriler/yeni"));
    for (std::u16string_view bad : {u"", u".", u"..", u"a/b"})
        EXPECT_TRUE(userTranslationFolder(bad, env).empty()) << toUtf8(bad);
    EXPECT_TRUE(userTranslationFolder(u"yeni", {"", "", ""}).empty());
}
