// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command-line tool through the shell and collects its output and exit status.
#pragma once

#include <string>

namespace telvira::test {

struct ToolResult {
    int status; // the exit status; -1 when the tool did not exit normally
    std::string out, err;
};

// commandLine is shell text; TELVIRA_BIN_DIR-relative tools are the caller's to name.
ToolResult runTool(const std::string& commandLine);

} // namespace telvira::test
