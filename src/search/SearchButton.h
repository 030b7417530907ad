// The search button's start/stop protocol.
#pragma once

#include <string>

namespace telvira {

class Form1;
struct SearchReport;

// The click handler of cmd1: starts a search or asks the running one to stop.
void searchButtonClick(Form1& form);

// The status line after a search: the count, then what could not be searched.
std::u16string searchResultText(int hits, const SearchReport& report);

} // namespace telvira
