// SPDX-License-Identifier: GPL-3.0-or-later
// The search button's start/stop protocol.
#pragma once

#include <string>

#include "core/engine/LetterFold.h"

namespace telvira {

class MainForm;
class MatchHighlighter;
class VerseSearch;
struct SearchReport;

// The click handler of searchButton: starts a search or asks the running one to stop.
void searchButtonClick(MainForm& form, VerseSearch& search, MatchHighlighter& highlighter);

// The status line after a search: the count, then what could not be searched. A lenient
// search says so after its count.
std::u16string searchResultText(const SearchReport& report, Letters letters = Letters::Exact);

} // namespace telvira
