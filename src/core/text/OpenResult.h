// SPDX-License-Identifier: GPL-3.0-or-later
// What opening a data file came to, for every way of reading one.
#pragma once

namespace telvira {

enum class OpenResult { Ok, Missing, Unreadable, TooLarge };

} // namespace telvira
