// SPDX-License-Identifier: GPL-3.0-or-later
// Program runs for the command-line tests: output goes to temporary files, so a large output
// cannot fill a pipe while the other is waited for.
#include "RunProgram.h"

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDataFolder.h"

namespace telvira::test {
namespace {

// Read in binary, so the bytes come back unchanged; a file that cannot be opened gives an empty
// string, just as an empty file does.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The test's environment with the settings' variables put in place of any of the same name.
std::vector<std::string> environmentFor(const RunSettings& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // An entry without '=' makes find return npos, and substr then takes the whole entry as
        // the name.
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& [setName, value] : settings.environment)
            replaced = replaced || setName == name;
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& [name, value] : settings.environment)
        env.push_back(name + "=" + value);
    return env;
}

// The result borrows each string's buffer, so the strings must outlive it and stay unmodified
// while it is in use. The closing null marks the end of the list for posix_spawn, which takes no
// count.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunSettings& settings) {
    TempDataFolder scratch;
    const std::string outPath = (scratch.programFolder() / "out").string();
    const std::string errPath = (scratch.programFolder() / "err").string();
    // By convention argv[0] is the program itself, so the caller's arguments start at index 1.
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    const std::vector<char*> argv = pointers(all);
    std::vector<std::string> env = environmentFor(settings);
    const std::vector<char*> envp = pointers(env);
    const std::string inPath = settings.input.string();
    const std::string dir = settings.workingDirectory.string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added. A relative input path is
    // therefore resolved against the test's own directory, not against workingDirectory.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // After the opens, so that the output files stay where they were made.
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    ProgramRun run;
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program has to be given as a path. It returns the
    // error number directly instead of setting errno, which is why strerror gets the result below.
    const int spawned =
        posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // The status stays -1 here, as it does for a program killed by a signal; the message in
        // err tells the two apart.
        run.err = "posix_spawn " + all[0] + ": " + std::strerror(spawned);
        return run;
    }
    int raw = 0;
    // A raw wait status is not the exit code: it must be tested with WIFEXITED before WEXITSTATUS
    // means anything.
    if (waitpid(pid, &raw, 0) == pid && WIFEXITED(raw))
        run.status = WEXITSTATUS(raw);
    // Read after the wait, when the program has finished writing; what it wrote before dying from
    // a signal is collected too.
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

} // namespace telvira::test
