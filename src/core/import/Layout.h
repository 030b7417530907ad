// SPDX-License-Identifier: GPL-3.0-or-later
// What a data folder written by the importer holds: the file names and each file's lines, as
// the reader in core/text takes them back.
#pragma once

#include <string>
#include <string_view>

#include "core/text/LineList.h"

namespace telvira::import {

constexpr int kChapters = 114;
// A chapter's line list holds the title, two preface lines and the verses.
constexpr long kMaxVerse = LineList::kMaxEntries - 3;
constexpr int kPrefaceLines = 2;
// A line of two blanks keeps a line's place without showing text (the reader skips empty lines).
inline constexpr std::u16string_view kPlaceholder = u"  ";
inline constexpr std::string_view kIndexFile = "data.dos";

std::string chapterFileName(int chapter);
// data.dos or a chapter file (digits then .dos).
bool isDataFileName(std::string_view name);

} // namespace telvira::import
