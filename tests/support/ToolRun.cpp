// SPDX-License-Identifier: GPL-3.0-or-later
// Running tools for their tests.
#include "ToolRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "TempDataFolder.h"

namespace telvira::test {

// Runs shell text through popen, which carries standard output only; standard error goes to a file
// in a scratch folder and is read back after pclose has waited for the shell to end.
ToolResult runTool(const std::string& commandLine) {
    TempDataFolder scratch;
    const auto errPath = scratch.programFolder() / "err.txt";
    // The parentheses make the redirection cover the whole text: in "a; b" the errors of both
    // commands reach the file.
    const std::string command = "(" + commandLine + ") 2>'" + errPath.string() + "'";
    ToolResult r{};
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return {-1, "", "popen failed"};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(errPath);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

} // namespace telvira::test
