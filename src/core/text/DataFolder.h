// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data folder lies: the places it is looked for, in order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

// What the data folder's place depends on besides the command line; an unset variable is empty.
struct DataFolderEnvironment {
    std::string home;        // HOME
    std::string xdgDataHome; // XDG_DATA_HOME
    std::string xdgDataDirs; // XDG_DATA_DIRS
    static DataFolderEnvironment current();
};

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share), or empty when neither is an
// absolute path.
std::filesystem::path userDataFolder(const DataFolderEnvironment& env);
// The system's data folders ($XDG_DATA_DIRS, else /usr/local/share and /usr/share), in order.
std::vector<std::filesystem::path> systemDataFolders(const DataFolderEnvironment& env);

// The places the data folder is looked for, in order, each once: a folder given on the command
// line alone; otherwise "data" beside the program, the user's data folder, the system's data
// folders, and the installed layout beside the program (bin/../share). Relative entries of
// the environment are ignored, as the base-directory convention asks.
std::vector<std::filesystem::path>
dataFolderPlaces(const std::optional<std::filesystem::path>& given,
                 const std::filesystem::path& programFolder, const DataFolderEnvironment& env);
// A folder, or a place behind a folder that cannot be searched: it may be there, and reading
// it says why it cannot be read rather than that it is missing.
bool isFolderOrHidden(const std::filesystem::path& path);
// The first place that is a folder (or hidden so); empty when none is.
std::filesystem::path firstFolder(const std::vector<std::filesystem::path>& places);

// The folder that holds the running program, as the kernel knows it; from argv[0] where the
// kernel does not say.
std::filesystem::path runningProgramFolder(const char* argv0);

// A path as the status line shows it.
std::u16string displayPath(const std::filesystem::path& path);

} // namespace telvira
