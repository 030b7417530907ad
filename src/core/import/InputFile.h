// SPDX-License-Identifier: GPL-3.0-or-later
// The importer's inputs read from their files, and what is said about them afterwards: the
// part of the command line that another program taking the same inputs would share.
#pragma once

#include <string>
#include <vector>

#include "core/import/Importer.h"

namespace telvira::import {

// Reads the file at path ("-": standard input) into the importer: "" when read, otherwise the
// message naming the input. Anything but a plain file (a FIFO, a device, a folder) is refused
// without waiting on it; standard input is read whatever it is.
std::string readInputFile(Importer& importer, const std::string& path, InputKind kind);

// The lines that report a failed check: each kept problem up to max (file:line: message), how
// many more there are, how to convert an input of another encoding, and the total.
std::vector<std::string> problemReport(const Importer& importer, const std::string& input,
                                       const std::string& names, size_t max);
// The warnings of a passed check, up to max, and how many more there are.
std::vector<std::string> warningReport(const Importer& importer, size_t max);

} // namespace telvira::import
