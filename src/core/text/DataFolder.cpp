// SPDX-License-Identifier: GPL-3.0-or-later
// Path building for the index and chapter files.
#include "core/text/DataFolder.h"

#include <algorithm>
#include <cstdlib>

#include "core/text/Utf.h"

namespace telvira {

namespace {

// Builds an ordered list of candidate folders from the environment and the program's location,
// then picks one by probing the disk. DataFolderEnvironment::current reads the variables once, an
// unset one as empty, and the path builders work from that copy alone. dataFolderPlaces joins the
// results of userDataFolder and systemDataFolders with places near the program, without touching
// the disk; firstFolder then tests the list in order.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DataFolderEnvironment DataFolderEnvironment::current() {
    return {variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS")};
}

std::filesystem::path userDataFolder(const DataFolderEnvironment& env) {
    std::filesystem::path userData(env.xdgDataHome);
    // A relative XDG_DATA_HOME is treated like an empty one. If HOME is not absolute either,
    // userData stays relative and the return below turns it into an empty path.
    if (!userData.is_absolute() && std::filesystem::path(env.home).is_absolute())
        userData = std::filesystem::path(env.home) / ".local" / "share";
    return userData.is_absolute() ? userData : std::filesystem::path();
}

std::vector<std::filesystem::path> systemDataFolders(const DataFolderEnvironment& env) {
    std::vector<std::filesystem::path> systemData;
    std::string_view dirs = env.xdgDataDirs;
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        // With no colon left, substr takes the whole rest. "/a::/b" gives /a, an empty path that
        // is not absolute and is dropped, and /b.
        std::filesystem::path dir(dirs.substr(0, colon));
        if (dir.is_absolute())
            systemData.push_back(std::move(dir));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    // The defaults also apply when the variable held nothing but relative entries.
    if (systemData.empty())
        systemData = {"/usr/local/share", "/usr/share"};
    return systemData;
}

std::vector<std::filesystem::path>
dataFolderPlaces(const std::optional<std::filesystem::path>& given,
                 const std::filesystem::path& programFolder, const DataFolderEnvironment& env) {
    // A folder the user named is the only one: falling back to another would show some other
    // text without a word about it.
    if (given)
        return {*given};

    std::vector<std::filesystem::path> places;
    auto add = [&places](std::filesystem::path p) {
        // Normalizing before the comparison catches different spellings:
        // /usr/bin/../share/telvira/data becomes /usr/share/telvira/data, which the default system
        // folders have already added. It works on the text alone, so symbolic links are not
        // resolved.
        p = p.lexically_normal();
        if (std::find(places.begin(), places.end(), p) == places.end())
            places.push_back(std::move(p));
    };
    const std::filesystem::path sub = std::filesystem::path("telvira") / "data";

    add(programFolder / "data");

    // An empty result must be skipped, since empty / sub would be a relative path, looked up in
    // the working folder.
    if (const auto userData = userDataFolder(env); !userData.empty())
        add(userData / sub);
    for (const auto& dir : systemDataFolders(env))
        add(dir / sub);

    // Installed under any prefix, the sample data lies at <prefix>/share beside <prefix>/bin.
    if (programFolder.is_absolute())
        add(programFolder / ".." / "share" / sub);
    return places;
}

bool isFolderOrHidden(const std::filesystem::path& path) {
    std::error_code ec;
    // The left side runs first and sets ec, so the right side sees this call's error.
    return std::filesystem::is_directory(path, ec) || ec == std::errc::permission_denied;
}

std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& places) {
    for (const auto& place : places)
        if (isFolderOrHidden(place))
            return place;
    return {};
}

std::filesystem::path runningProgramFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // absolute resolves a relative argv0 against the current working folder, so changing that
    // folder before this call changes the result.
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

std::u16string displayPath(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

} // namespace telvira
