// SPDX-License-Identifier: GPL-3.0-or-later
// The translations a user has: the data folder the reader opens first, then every data folder
// given beside it and every one installed under telvira/ceviriler in the data folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/DataFolder.h"

namespace telvira {

struct InstalledTranslation {
    std::u16string name; // unique among those found
    std::filesystem::path folder;
};

// What a default data folder called "data" is named: every data folder of the usual places is.
inline constexpr std::u16string_view kDefaultTranslationName = u"varsayılan";
// Where installed translations live inside a data folder ($XDG_DATA_HOME, $XDG_DATA_DIRS).
inline constexpr const char* kTranslationsFolder = "telvira/ceviriler";

// The first is the first folder given, else the data folder found in the usual places (the
// first of them when none is there, so the reader can say it is missing). Then the other
// folders given, then each folder holding a data.dos under telvira/ceviriler in the user's data
// folder and in each system data folder, by name. A translation is named by its folder's name;
// a name met again gets " (2)", " (3)" and so on; a folder met again is left out.
std::vector<InstalledTranslation>
installedTranslations(const std::vector<std::filesystem::path>& given,
                      const std::filesystem::path& programFolder, const DataFolderEnvironment& env);

// Names folders as installedTranslations does, the first as the default one.
std::vector<InstalledTranslation>
namedTranslations(const std::vector<std::filesystem::path>& folders);

// The translation of that name, or -1.
// One line "name<TAB>folder" for each translation whose folder is there.
std::u16string translationListing(const std::vector<InstalledTranslation>& in);

int findTranslation(const std::vector<InstalledTranslation>& in, std::u16string_view name);

// The folder a translation of this name is written to under the user's data folder; empty when
// the name cannot be a folder's name there or there is no user's data folder.
std::filesystem::path userTranslationFolder(std::u16string_view name,
                                            const DataFolderEnvironment& env);

} // namespace telvira
