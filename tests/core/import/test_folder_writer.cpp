// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's replacement: refusals and errors leave everything as it was, leftovers of
// dead runs are cleared, and a run killed at any sync, rename or removal leaves the target
// wholly old or wholly new.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDataFolder.h"
#include "core/import/FolderWriter.h"
#include "core/text/SystemError.h"

using namespace telvira;
using namespace telvira::import;
namespace fs = std::filesystem;

namespace {

using Files = std::vector<DataFile>;
// A folder's entries and their bytes; a folder inside shows as "<klasör>".
using State = std::map<std::string, std::string>;

State stateOf(const fs::path& folder) {
    State s;
    if (!fs::exists(folder))
        return s;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        s[e.path().filename().string()] =
            e.is_directory() ? "<klasör>" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return s;
}

State stateOf(const Files& files) {
    State s;
    for (const auto& f : files)
        s[f.name] = f.bytes;
    return s;
}

WriteResult write(const fs::path& target, const Files& files, WriteOptions options = {}) {
    return writeDataFolder(
        target, files.size(), [&](size_t i) { return files[i]; }, options);
}

const Files kOld = {
    {"1.dos", "1. Eski\r\n"}, {"2.dos", "2. Eski\r\n"}, {"data.dos", "1. Eski\r\n"}};
const Files kNew = {{"1.dos", "1. Yeni\r\n  \r\n"},
                    {"3.dos", "3. Yeni\r\n"},
                    {"data.dos", "1. Yeni\r\n3. Yeni\r\n"}};

// An empty folder of the scratch space, for the target's parent alone.
fs::path parentIn(const test::TempDataFolder& scratch) {
    const fs::path parent = scratch.programFolder() / "ust";
    fs::create_directory(parent);
    return parent;
}

long deadPid() {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

TEST(FolderWriter, ReplacesWhatItMayAndRefusesTheRestUntouched) {
    test::TempDataFolder scratch;
    const fs::path base = parentIn(scratch);
    const fs::path target = base / "hedef";
    WriteOptions force;
    force.force = true;

    // Absent, then replaced with --force only, with nothing left beside it.
    ASSERT_TRUE(write(target, kOld).ok);
    EXPECT_EQ(stateOf(target), stateOf(kOld));
    WriteResult r = write(target, kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "klasörde veri dosyaları var: " + target.string() +
                             "; üzerine yazmak için --force verin");
    EXPECT_EQ(stateOf(target), stateOf(kOld));
    r = write(target, kNew, force);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(stateOf(target), stateOf(kNew));
    EXPECT_EQ(stateOf(base).size(), 1u);

    // An empty folder and missing folders above it are taken without --force.
    fs::create_directory(base / "bos");
    EXPECT_TRUE(write(base / "bos", kNew).ok);
    EXPECT_EQ(stateOf(base / "bos"), stateOf(kNew));
    EXPECT_TRUE(write(base / "a" / "b" / "c/", kNew).ok);
    EXPECT_EQ(stateOf(base / "a" / "b" / "c"), stateOf(kNew));

    // A folder holding anything that is not a data file is never replaced.
    for (const char* foreign : {"oku.txt", "7.dos/"}) {
        SCOPED_TRACE(foreign);
        const fs::path t = base / "yabanci";
        fs::remove_all(t);
        ASSERT_TRUE(write(t, kOld).ok);
        const std::string name = fs::path(foreign).parent_path().empty()
                                     ? foreign
                                     : fs::path(foreign).parent_path().string();
        if (std::string_view(foreign).ends_with("/"))
            fs::create_directory(t / name);
        else
            std::ofstream(t / name) << "benim";
        const State before = stateOf(t);
        r = write(t, kNew, force);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "klasörde veri dosyası olmayan bir şey var: " + (t / name).string() +
                                 "; yalnız data.dos ve sure dosyaları bulunan bir klasörün "
                                 "yerine yenisi yazılır");
        EXPECT_EQ(stateOf(t), before);
    }

    // Errors keep their own cause, and nothing is made.
    std::ofstream(base / "dosya") << "x";
    const State before = stateOf(base);
    r = write(base / "dosya" / "alt", kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("yolun bir parçası klasör değil"), std::string::npos) << r.message;
    r = write(base / "dosya", kNew);
    EXPECT_EQ(r.message, "klasör değil: " + (base / "dosya").string());
    EXPECT_EQ(stateOf(base), before);
}

TEST(FolderWriter, LeftoversOfDeadRunsAreClearedAndALiveRunsKept) {
    test::TempDataFolder scratch;
    const fs::path parent = parentIn(scratch);
    const fs::path target = parent / "hedef";
    // A dead run's new folder (named the way earlier versions named it, by process number)
    // and an old-version temporary inside the target.
    ASSERT_TRUE(write(parent / copyName("hedef", "new", std::to_string(deadPid())), kNew).ok);
    ASSERT_TRUE(write(target, kOld).ok);
    std::ofstream(target / ".telvira-import-4242-5.dos") << "yarım";
    // A live run holds a lock on its folder, and keeps it.
    const fs::path live = parent / copyName("hedef", "new", "CanliAktarim1");
    ASSERT_TRUE(write(live, kNew).ok);
    const int lock = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    WriteOptions force;
    force.force = true;
    WriteResult r = write(target, kNew, force);
    ::close(lock);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.warnings,
              std::vector<std::string>{"sürmekte olan bir aktarımın klasörüne dokunulmadı: " +
                                       fs::canonical(live).string()});
    EXPECT_EQ(stateOf(target), stateOf(kNew));
    EXPECT_EQ(stateOf(parent), (State{{"hedef", "<klasör>"}, {live.filename(), "<klasör>"}}));

    // A run that died between the two renames left the target absent and its old copy aside:
    // the next run puts it back before judging the target, whatever process has that number
    // now (1 always lives).
    fs::remove_all(live);
    fs::rename(target, parent / copyName("hedef", "old", "1"));
    ASSERT_TRUE(write(parent / copyName("hedef", "new", "1"), kOld).ok);
    r = write(target, kOld);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.warnings,
              std::vector<std::string>{"yarım kalmış bir aktarımın eski klasörü geri kondu: " +
                                       target.string()});
    EXPECT_EQ(stateOf(target), stateOf(kNew));
    EXPECT_EQ(stateOf(parent).size(), 1u);
}

TEST(FolderWriter, AFailedStepLeavesAllAsItWasOrSaysWhatIsWhere) {
    // Every step failing in turn, over an old folder, with and without the exchange.
    for (bool exchange : {true, false}) {
        WriteOptions options;
        options.force = true;
        options.exchange = exchange;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(exchange ? "exchange, step " : "two renames, step ") +
                         std::to_string(n));
            test::TempDataFolder scratch;
            const fs::path base = parentIn(scratch);
            const fs::path target = base / "hedef";
            ASSERT_TRUE(write(target, kOld).ok);
            int step = 0;
            options.beforeStep = [&](const char*) { return ++step == n ? EIO : 0; };
            const WriteResult r = write(target, kNew, options);
            if (n > step) {
                ASSERT_TRUE(r.ok) << r.message;
                break;
            }
            if (r.ok) {
                // Past the swap only the old folder's removal can fail: it stays, and is named.
                EXPECT_EQ(stateOf(target), stateOf(kNew));
                ASSERT_EQ(r.warnings.size(), 1u);
                EXPECT_EQ(r.warnings[0].find("eski klasör silinemedi: "), 0u) << r.warnings[0];
            } else {
                EXPECT_TRUE(r.message.ends_with("; hiçbir dosya yazılmadı")) << r.message;
                EXPECT_NE(r.message.find(systemErrorText(EIO)), std::string::npos);
                EXPECT_EQ(stateOf(base), (State{{"hedef", "<klasör>"}}));
                EXPECT_EQ(stateOf(target), stateOf(kOld));
            }
            ASSERT_LT(n, 100);
        }
    }

    // The parent's sync fails after the swap, and then so does the undo: the message says
    // that the target holds the new text and where the old one is, and both stay.
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "exchange" : "two renames");
        test::TempDataFolder scratch;
        const fs::path base = parentIn(scratch);
        const fs::path target = base / "hedef";
        ASSERT_TRUE(write(target, kOld).ok);
        WriteOptions options;
        options.force = true;
        options.exchange = exchange;
        int renames = 0;
        bool swapped = false;
        options.beforeStep = [&](std::string_view what) {
            if (what == "rename")
                swapped = ++renames > (exchange ? 1 : 2);
            if (what == "fsync" && renames == (exchange ? 1 : 2))
                return EIO;
            return swapped ? EBUSY : 0;
        };
        const WriteResult r = write(target, kNew, options);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(stateOf(target), stateOf(kNew));
        const std::string prefix = "yazılamadı: " + target.string() + ": " + systemErrorText(EIO) +
                                   "; geri alınamadı: " + systemErrorText(EBUSY) + "; " +
                                   target.string() + " yeni çeviriyi tutuyor, eski klasör şurada: ";
        ASSERT_EQ(r.message.substr(0, prefix.size()), prefix) << r.message;
        const fs::path old = r.message.substr(prefix.size());
        EXPECT_EQ(old.parent_path(), fs::canonical(base));
        EXPECT_EQ(stateOf(old), stateOf(kOld));
        EXPECT_EQ(stateOf(base).size(), 2u);
    }
}

// Kills a run at its n-th step in a child process; true when the run finished before.
bool runKilledAt(int n, const fs::path& target, const Files& files, WriteOptions options) {
    const pid_t pid = fork();
    if (pid == 0) {
        int step = 0;
        options.beforeStep = [&](const char*) {
            if (++step == n)
                raise(SIGKILL);
            return 0;
        };
        _exit(write(target, files, options).ok ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    return false;
}

TEST(FolderWriter, AKilledRunLeavesTheTargetWhollyOldOrNewAndTheNextRunCleansUp) {
    int killPoints = 0;
    for (bool exchange : {true, false}) {
        for (bool first : {true, false}) {
            SCOPED_TRACE(std::string(exchange ? "exchange" : "two renames") +
                         (first ? ", first import" : ", over an old one"));
            WriteOptions options;
            options.force = true;
            options.exchange = exchange;
            for (int n = 1;; ++n) {
                SCOPED_TRACE(n);
                test::TempDataFolder scratch;
                const fs::path base = parentIn(scratch);
                const fs::path target = base / "hedef";
                if (!first) {
                    ASSERT_TRUE(write(target, kOld).ok);
                }
                const bool finished = runKilledAt(n, target, kNew, options);
                const State now = stateOf(target);
                if (finished) {
                    EXPECT_EQ(now, stateOf(kNew));
                    break;
                }
                ++killPoints;
                if (now.empty() && !first && !exchange) {
                    // Between the two renames: the old folder waits aside, whole.
                    bool whole = false;
                    for (const auto& e : fs::directory_iterator(base))
                        whole |= e.path().filename().string().find("-old-") != std::string::npos &&
                                 stateOf(e.path()) == stateOf(kOld);
                    EXPECT_TRUE(whole);
                } else {
                    EXPECT_TRUE(now == stateOf(kNew) || now == (first ? State{} : stateOf(kOld)));
                }
                // The next run clears the leftovers and succeeds, a first import's without
                // --force; only the target remains.
                WriteOptions again = options;
                again.force = !(first && now.empty());
                WriteResult r = write(target, kNew, again);
                EXPECT_TRUE(r.ok) << r.message;
                EXPECT_EQ(stateOf(target), stateOf(kNew));
                EXPECT_EQ(stateOf(base).size(), 1u);
                ASSERT_LT(n, 100);
            }
        }
    }
    RecordProperty("kill_points", killPoints);
    std::cout << killPoints << " kill points\n";
}

TEST(FolderWriter, RunsAtOnceOnOneTargetLeaveOneOfThemWhole) {
    test::TempDataFolder scratch;
    const fs::path base = parentIn(scratch);
    const fs::path target = base / "hedef";
    ASSERT_TRUE(write(target, kOld).ok);
    constexpr int kRuns = 4, kRounds = 10;
    auto filesOf = [](int run) {
        Files files = kNew;
        for (auto& f : files)
            f.bytes += std::to_string(run) + "\r\n";
        return files;
    };
    for (int round = 0; round < kRounds; ++round) {
        std::vector<pid_t> children;
        for (int run = 0; run < kRuns; ++run) {
            const pid_t pid = fork();
            if (pid == 0) {
                WriteOptions options;
                options.force = true;
                options.durable = false;
                const WriteResult r = write(target, filesOf(run), options);
                // A run may fail, on finding the target changed under it, but says so.
                _exit(r.ok || !r.message.empty() ? 0 : 1);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const State now = stateOf(target);
        bool whole = false;
        for (int run = 0; run < kRuns; ++run)
            whole |= now == stateOf(filesOf(run));
        EXPECT_TRUE(whole || (round == 0 && now == stateOf(kOld))) << round;
    }
    // What the losers left is theirs to clear, and the next run does.
    WriteOptions force;
    force.force = true;
    EXPECT_TRUE(write(target, kNew, force).ok);
    EXPECT_EQ(stateOf(base), (State{{"hedef", "<klasör>"}}));
}
