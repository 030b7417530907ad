// SPDX-License-Identifier: GPL-3.0-or-later
// The keys window's list is the one in telvira(1) and in the README, key for key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/text/Texts.h"
#include "core/text/Utf.h"

namespace {

// Reads the man page source and the README as raw bytes and searches both for the text that each
// entry of kKeyList must have there. The man page is first freed of its escapes and cut down to
// one section; the README is searched whole. Entries are turned into UTF-8 so that they match the
// files' bytes.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The man page writes a minus as "\-".
std::string unescaped(std::string s) {
    for (size_t at; (at = s.find("\\-")) != std::string::npos;)
        s.erase(at, 1);
    return s;
}

const std::filesystem::path kSource = std::filesystem::path(TELVIRA_SAMPLE_DATA).parent_path();

} // namespace

TEST(KeyHelp, ManPageAndReadmeListEveryKeyAsTheWindowDoes) {
    const std::string man = unescaped(slurp(kSource / "packaging" / "telvira.1.in"));
    const std::string readme = slurp(kSource / "README.md");
    const size_t section = man.find(".SH TUŞLAR");
    ASSERT_NE(section, std::string::npos);
    // If no section follows, find gives npos, and the huge length makes substr run to the end.
    const std::string keys = man.substr(section, man.find(".SH ", section + 1) - section);
    for (const auto& k : telvira::texts::kKeyList) {
        const std::string key = telvira::toUtf8(k.keys), does = telvira::toUtf8(k.does);
        EXPECT_NE(keys.find(".B " + key + "\n" + does + ".\n"), std::string::npos) << key;
        EXPECT_NE(readme.find("| " + key + " | " + does + " |"), std::string::npos) << key;
    }
}
