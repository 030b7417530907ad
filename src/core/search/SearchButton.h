// SPDX-License-Identifier: GPL-3.0-or-later
// The search button's start/stop protocol.
#pragma once

#include <string>

#include "core/engine/LetterFold.h"

namespace telvira {

class MainForm;
class MatchHighlighter;
class VerseSearch;

// The click handler of searchButton: starts a search or asks the running one to stop.
void searchButtonClick(MainForm& form, VerseSearch& search, MatchHighlighter& highlighter);

} // namespace telvira
