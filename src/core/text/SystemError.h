// SPDX-License-Identifier: GPL-3.0-or-later
// A failed system call's cause in Turkish, for the reader's and the importer's messages.
#pragma once

#include <string>

namespace telvira {

// Every cause that opening, reading, creating, renaming, syncing, locking and removing files
// can give has its text; any other is named by its number.
std::string systemErrorText(int error);

} // namespace telvira
