// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the installed translations and naming them.
#include "core/engine/Installed.h"

#include <algorithm>
#include <optional>

#include "core/engine/Translation.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Utf.h"

namespace telvira {

namespace fs = std::filesystem;

namespace {

// A path ending in a slash has an empty filename, so "/a/x/" is named through its parent path,
// "/a/x", and gives "x". The root has no name at all and gives an empty string, which
// namedTranslations replaces.
std::u16string folderName(const fs::path& folder) {
    fs::path p = folder.lexically_normal();
    if (p.filename().empty())
        p = p.parent_path();
    return fromUtf8(p.filename().string());
}

// The folders under `root` that hold an index, by name; none when it cannot be listed.
std::vector<fs::path> translationsUnder(const fs::path& root) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code for the entry's checks: a failure on one entry skips that entry,
        // while one in ec ends the listing with what was found so far.
        std::error_code e;
        if (it->is_directory(e) && fs::is_regular_file(it->path() / Translation::kIndexName, e))
            found.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the numbered names the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// Resolves links and dots, so two spellings of one folder compare equal; a folder that does not
// exist still gets a key.
fs::path sameFolderKey(const fs::path& p) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : key;
}

} // namespace

std::vector<InstalledTranslation> namedTranslations(const std::vector<fs::path>& folders) {
    std::vector<InstalledTranslation> out;
    std::vector<fs::path> keys;
    for (const fs::path& folder : folders) {
        fs::path key = sameFolderKey(folder);
        // Tested before naming, so a repeated folder uses up no number.
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        std::u16string base = folderName(folder);
        if (base.empty() || (out.empty() && base == u"data"))
            base = kDefaultTranslationName;
        std::u16string name = base;
        // Each candidate is checked against all names given so far. Folders named "x (2)", "x" and
        // "x" come out as "x (2)", "x" and "x (3)".
        for (long long k = 2; findTranslation(out, name) >= 0; ++k)
            name = base + u" (" + decimalText(k) + u")";
        keys.push_back(std::move(key));
        out.push_back({std::move(name), folder});
    }
    return out;
}

std::vector<InstalledTranslation> installedTranslations(const std::vector<fs::path>& given,
                                                        const fs::path& programFolder,
                                                        const DataFolderEnvironment& env) {
    std::vector<fs::path> folders = given;
    if (folders.empty()) {
        const auto places = dataFolderPlaces(std::nullopt, programFolder, env);
        const fs::path found = firstFolder(places);
        folders.push_back(found.empty() ? places.front() : found);
    }
    std::vector<fs::path> roots;
    // Without this check an empty user folder would leave a relative path, searched under the
    // current directory.
    if (const fs::path user = userDataFolder(env); !user.empty())
        roots.push_back(user / kTranslationsFolder);
    // User folders come before system ones, so on a clash of names the user's keeps the plain one.
    for (const fs::path& dir : systemDataFolders(env))
        roots.push_back(dir / kTranslationsFolder);
    for (const fs::path& root : roots)
        for (fs::path& folder : translationsUnder(root))
            folders.push_back(std::move(folder));
    return namedTranslations(folders);
}

int findTranslation(const std::vector<InstalledTranslation>& in, std::u16string_view name) {
    for (size_t i = 0; i < in.size(); ++i)
        if (in[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::filesystem::path userTranslationFolder(std::u16string_view name,
                                            const DataFolderEnvironment& env) {
    const fs::path user = userDataFolder(env);
    // A slash would split the name into several folders or, in front, replace the whole path; "."
    // and ".." would lead out of the name's own folder.
    if (user.empty() || name.empty() || name == u"." || name == u".." ||
        name.find(u'/') != std::u16string_view::npos || name.find(u'\0') != name.npos)
        return {};
    return user / kTranslationsFolder / toUtf8(name);
}

std::u16string translationListing(const std::vector<InstalledTranslation>& in) {
    std::u16string out;
    // Folders failing the check get no line, so a line's position is not an index into the list.
    for (const InstalledTranslation& t : in)
        if (isFolderOrHidden(t.folder))
            out += t.name + u"\t" + displayPath(t.folder) + u"\n";
    return out;
}

} // namespace telvira
