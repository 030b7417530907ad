// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a whole data folder in place at once: the files go into a sibling folder, synced, which
// then takes the target's place, so the target is at every instant wholly old or wholly new.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/import/Importer.h"

namespace telvira::import {

struct WriteOptions {
    bool force = false;   // replace a folder that holds data files already
    bool durable = true;  // sync the files and the folders to disk
    bool exchange = true; // false: the two-rename sequence used where exchange is refused
    // Called before every sync, rename and removal, with its kind; the crash tests stop there.
    std::function<void(const char* step)> beforeStep;
};

struct WriteResult {
    bool ok = false;
    std::string message;               // why nothing was written, when not ok
    std::vector<std::string> warnings; // said on success too (leftovers, an old copy kept)
};

// Whether the target may take a new data folder, without changing anything: "" when it may,
// otherwise the refusal. A folder is replaced only when it holds nothing but data files.
std::string checkTarget(const std::filesystem::path& target, bool force);

// Writes count files, fileAt(i) each, as the target folder. Leftovers of an interrupted earlier
// run on the same target are cleared first (the old folder put back if it was the one left);
// on any failure the target and its parent are left as they were.
WriteResult writeDataFolder(const std::filesystem::path& target, size_t count,
                            const std::function<DataFile(size_t)>& fileAt,
                            const WriteOptions& options);

// The names the sibling folders of a run take beside the target.
std::string newCopyName(const std::string& targetName, long pid);
std::string oldCopyName(const std::string& targetName, long pid);

} // namespace telvira::import
