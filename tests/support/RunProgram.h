// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program with an argument list and collects its standard output, error and exit status.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace telvira::test {

struct ProgramRun {
    int status = -1; // the exit status, or -1 when the program did not exit normally
    std::string out, err;
};

// What a shell would otherwise arrange around the program.
struct RunSettings {
    std::filesystem::path workingDirectory; // the test's own when empty
    std::filesystem::path input = "/dev/null";
    // Set on top of the test's environment; an empty value sets the variable empty.
    std::vector<std::pair<std::string, std::string>> environment;
};

// The arguments are passed as they are, with no shell in between.
ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunSettings& settings = {});

} // namespace telvira::test
