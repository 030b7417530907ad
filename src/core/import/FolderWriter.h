// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a whole data folder in place at once: the files go into a sibling folder, synced, which
// then takes the target's place, so the target is at every instant wholly old or wholly new.
// Everything is done through the parent folder opened once, so a folder others may write
// cannot turn a step onto another place.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/Importer.h"

namespace telvira::import {

struct WriteOptions {
    bool force = false;   // replace a folder that holds data files already
    bool durable = true;  // sync the files and the folders to disk
    bool exchange = true; // false: the two-rename sequence used where exchange is refused
    // Called before every folder made, sync, rename and removal, with its kind ("mkdir",
    // "fsync", "rename", "unlink", "rmdir"): the kill tests stop there, and a nonzero return
    // makes that step fail with that error number.
    std::function<int(const char* step)> beforeStep;
};

struct WriteResult {
    bool ok = false;
    std::string message;               // why nothing was written, when not ok
    std::vector<std::string> warnings; // said on success too (leftovers, an old copy kept)
    std::string target;                // the target as the messages name it
};

// Whether the target may take a new data folder, without changing anything: "" when it may,
// otherwise the refusal. A folder is replaced only when it holds nothing but data files.
std::string checkTarget(const std::filesystem::path& target, bool force);

// Writes count files, fileAt(i) each, as the target folder. Leftovers of interrupted earlier
// runs on the same target are cleared first (the old folder put back if it was the one left);
// on any failure the target and its parent are left as they were, or the message says what
// each holds.
WriteResult writeDataFolder(const std::filesystem::path& target, size_t count,
                            const std::function<DataFile(size_t)>& fileAt,
                            const WriteOptions& options);

// The sibling folders of a run are named .NAME.telvira-import-new-XXXXXXXXXXXX and
// .NAME.telvira-import-old-XXXXXXXXXXXX, with a random part; the kind, "new" or "old", when
// name is one of the target's, else "".
std::string_view copyKind(std::string_view targetName, std::string_view name);
std::string copyName(const std::string& targetName, std::string_view kind, std::string_view unique);

} // namespace telvira::import
