// SPDX-License-Identifier: GPL-3.0-or-later
// A failed system call's cause as the importer says it: Turkish for the usual ones.
#pragma once

#include <string>

namespace telvira::import {

std::string systemErrorText(int error);

} // namespace telvira::import
