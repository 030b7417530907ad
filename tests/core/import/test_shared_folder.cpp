// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's replacement in a folder another user may write: what that user plants or
// swaps in, before or during a run, is never written into, removed, followed or put back.
// Run as root, the tests make that second user and act as it in a child process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/import/FolderWriter.h"

using namespace telvira::import;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAttacker = "telvira-test-attacker";

struct User {
    uid_t uid;
    gid_t gid;
};

// Runs act as the other user in a child; true when it succeeded there.
bool as(const User& user, const std::function<bool()>& act) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
            ::_exit(2);
        ::_exit(act() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The second user, made when missing; the reason when it cannot be had.
std::optional<User> attacker(std::string& why) {
    if (::geteuid() != 0) {
        why = "only root can make a second user and act as it";
        return std::nullopt;
    }
    // Tests running side by side may each try to make it; the passwd lock lets one through.
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (const passwd* pw = ::getpwnam(kAttacker)) {
            const User user{pw->pw_uid, pw->pw_gid};
            if (!as(user, [] { return true; })) {
                why = std::string("this root cannot act as ") + kAttacker + " (no setuid here)";
                return std::nullopt;
            }
            return user;
        }
        // Whether useradd made it, or a test beside did, the next look tells.
        if (attempt % 5 == 0 &&
            std::system("useradd --system --no-create-home --shell /usr/sbin/nologin "
                        "telvira-test-attacker >/dev/null 2>&1") == 0)
            continue;
        ::usleep(100000);
    }
    why = std::string("useradd could not make the user ") + kAttacker;
    return std::nullopt;
}

using Files = std::vector<DataFile>;
using State = std::map<std::string, std::string>;

const Files kVictims = {{"1.dos", "1. Kurban\r\n"}, {"data.dos", "1. Kurban\r\n"}};
const Files kOld = {{"1.dos", "1. Eski\r\n"}, {"data.dos", "1. Eski\r\n"}};
const Files kNew = {
    {"1.dos", "1. Yeni\r\n"}, {"2.dos", "2. Yeni\r\n"}, {"data.dos", "1. Yeni\r\n"}};
const Files kAttackers = {{"1.dos", "1. Saldırgan\r\n"}, {"data.dos", "1. Saldırgan\r\n"}};

// A folder's entries, links shown as where they point, folders by their entries.
State stateOf(const fs::path& folder) {
    State s;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink()) {
            s[name] = "-> " + fs::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            for (const auto& [inner, bytes] : stateOf(e.path()))
                s[name + "/" + inner] = bytes;
            s[name + "/"] = "";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            s[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return s;
}

State stateOf(const Files& files) {
    State s;
    for (const auto& f : files)
        s[f.name] = f.bytes;
    return s;
}

bool plant(const fs::path& folder, const Files& files) {
    std::error_code ec;
    if (!fs::create_directory(folder, ec))
        return false;
    for (const auto& f : files)
        std::ofstream(folder / f.name, std::ios::binary) << f.bytes;
    return true;
}

WriteResult write(const fs::path& target, const Files& files, WriteOptions options = {}) {
    options.force = true;
    return writeDataFolder(
        target, files.size(), [&](size_t i) { return files[i]; }, options);
}

// The victim's own folders, the one written into and the shared one, made afresh: victim/kept
// holds the victim's translation, victim/empty nothing.
struct Scene {
    fs::path root, kept, empty, shared;

    // A sticky folder all may write (as /tmp), or a folder of the other user's group.
    Scene(bool sticky, const User& other) {
        std::string templ = (fs::temp_directory_path() / "telvira-shared-XXXXXX").string();
        root = fs::canonical(::mkdtemp(templ.data()));
        fs::permissions(root, fs::perms(0755));
        fs::create_directory(root / "victim");
        kept = root / "victim" / "kept";
        empty = root / "victim" / "empty";
        shared = root / "shared";
        plant(kept, kVictims);
        fs::create_directory(empty);
        fs::permissions(root / "victim", fs::perms(0700));
        fs::create_directory(shared);
        if (sticky) {
            ::chmod(shared.c_str(), 01777);
        } else {
            EXPECT_EQ(::chown(shared.c_str(), 0, other.gid), 0);
            ::chmod(shared.c_str(), 02770);
        }
    }
    ~Scene() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    State victims() const {
        State s = stateOf(kept);
        s["(empty)"] = std::to_string(stateOf(empty).size());
        return s;
    }
};

State victimsUntouched() {
    State s = stateOf(kVictims);
    s["(empty)"] = "0";
    return s;
}

std::string siblingIn(const fs::path& shared, const char* kind) {
    for (const auto& e : fs::directory_iterator(shared))
        if (copyKind("data", e.path().filename().string()) == kind)
            return e.path().filename().string();
    return "";
}

} // namespace

TEST(FolderWriterAsTwoUsers, PlantedLeftoversAreLeftAloneAndNamed) {
    std::string why;
    const auto other = attacker(why);
    if (!other)
        GTEST_SKIP() << why;
    for (bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "sticky folder" : "group's folder");
        Scene scene(sticky, *other);
        const fs::path& shared = scene.shared;
        // Links at the victim's folders, folders of the attacker's own (one named as an old
        // copy, waiting to be put back), and names at the process numbers to come.
        ASSERT_TRUE(as(*other, [&] {
            bool ok = ::symlink(scene.kept.c_str(),
                                (shared / copyName("data", "new", "999999")).c_str()) == 0 &&
                      ::symlink(scene.kept.c_str(),
                                (shared / copyName("data", "old", "999996")).c_str()) == 0 &&
                      plant(shared / copyName("data", "new", "999998"), kAttackers) &&
                      plant(shared / copyName("data", "old", "999997"), kAttackers);
            for (long pid = ::getppid(); pid < ::getppid() + 50; ++pid)
                ok &= plant(shared / copyName("data", "new", std::to_string(pid)), {});
            return ok;
        }));
        const State planted = stateOf(shared);
        for (bool again : {false, true}) {
            SCOPED_TRACE(again ? "over its own import" : "a first import");
            const WriteResult r = write(shared / "data", kNew);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.warnings.size(), 54u);
            for (const char* name : {"new-999999", "old-999996"})
                EXPECT_NE(
                    std::find(
                        r.warnings.begin(), r.warnings.end(),
                        "aktarım artığı adını taşıyan ama klasör olmayan bir şeye "
                        "dokunulmadı: " +
                            (shared / (".data.telvira-import-" + std::string(name))).string()),
                    r.warnings.end());
            EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(),
                                "başka bir kullanıcının klasörüne dokunulmadı: " +
                                    (shared / copyName("data", "old", "999997")).string()),
                      r.warnings.end());
            // The victim's text, in a folder of the victim's, and everything planted as it was.
            EXPECT_EQ(stateOf(shared / "data"), stateOf(kNew));
            struct stat st {};
            ASSERT_EQ(::lstat((shared / "data").c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, ::geteuid());
            // In the group's folder it stays the group's, as a folder made there would.
            EXPECT_EQ((st.st_mode & S_ISGID) != 0, !sticky);
            State now = stateOf(shared);
            for (const auto& [name, bytes] : stateOf(kNew))
                now.erase("data/" + name);
            now.erase("data/");
            EXPECT_EQ(now, planted);
            EXPECT_EQ(scene.victims(), victimsUntouched());
        }
    }
}

TEST(FolderWriterAsTwoUsers, AnotherUsersLinkIsNeverFollowed) {
    std::string why;
    const auto other = attacker(why);
    if (!other)
        GTEST_SKIP() << why;
    Scene scene(true, *other);
    const fs::path& shared = scene.shared;
    // The target itself a link at the victim's translation, or a link on the way to it.
    ASSERT_TRUE(as(*other, [&] {
        return ::symlink(scene.kept.c_str(), (shared / "data").c_str()) == 0 &&
               ::symlink(scene.kept.parent_path().c_str(), (shared / "yol").c_str()) == 0;
    }));
    for (const char* given : {"data", "yol/kept", "yol/../victim/kept"}) {
        SCOPED_TRACE(given);
        const std::string refusal = "başka bir kullanıcının sembolik bağlantısı izlenmez: " +
                                    (shared / fs::path(given).begin()->string()).string();
        EXPECT_EQ(checkTarget(shared / given, true), refusal);
        const WriteResult r = write(shared / given, kNew);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, refusal);
        EXPECT_EQ(scene.victims(), victimsUntouched());
    }
    // The user's own link is the user's own choice: the folder it names is replaced.
    ASSERT_EQ(::symlink(scene.empty.c_str(), (shared / "benim").c_str()), 0);
    const WriteResult r = write(shared / "benim", kNew);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(stateOf(scene.empty), stateOf(kNew));
    EXPECT_TRUE(fs::is_symlink(shared / "benim"));
}

TEST(FolderWriterAsTwoUsers, NamesSwappedDuringTheRunTurnNoStepElsewhere) {
    std::string why;
    const auto other = attacker(why);
    if (!other)
        GTEST_SKIP() << why;
    // In a group's folder (no sticky bit) the other user may rename the victim's
    // entries: at a step of the run, one of them is moved aside and a link takes its name.
    const struct {
        const char* name;
        const char* step;
        int nth;
        const char* moved; // "data", or the kind of the run's sibling
        bool toEmpty;      // the link points at victim/empty, else at victim/kept
        bool ok;
    } cases[] = {
        {"the sibling, while it is written", "fsync", 1, "new", true, false},
        {"the sibling, right before the swap", "rename", 1, "new", true, false},
        {"the target, right before the swap", "rename", 1, "data", true, false},
        {"the old folder, right after the swap", "fsync", 5, "new", false, true},
        {"the old folder, while it is removed", "unlink", 1, "new", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(false, *other);
        const fs::path& shared = scene.shared;
        ASSERT_TRUE(plant(shared / "data", kOld));
        int seen = 0;
        bool attacked = false;
        WriteOptions options;
        options.beforeStep = [&](std::string_view step) {
            if (step != c.step || ++seen != c.nth)
                return 0;
            const std::string name =
                c.moved == std::string("data") ? "data" : siblingIn(shared, c.moved);
            attacked = as(*other, [&] {
                return ::rename((shared / name).c_str(), (shared / "kenara").c_str()) == 0 &&
                       ::symlink((c.toEmpty ? scene.empty : scene.kept).c_str(),
                                 (shared / name).c_str()) == 0;
            });
            return 0;
        };
        const WriteResult r = write(shared / "data", kNew, options);
        ASSERT_TRUE(attacked);
        EXPECT_EQ(r.ok, c.ok) << r.message;
        EXPECT_EQ(scene.victims(), victimsUntouched());
        if (c.ok) {
            EXPECT_EQ(stateOf(shared / "data"), stateOf(kNew));
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_EQ(r.warnings[0].find("eski klasör silinemedi: "), 0u) << r.warnings[0];
        } else {
            EXPECT_NE(r.message.find("klasör aktarım sırasında başkasınca değiştirildi: "),
                      std::string::npos)
                << r.message;
            // The old translation is whole where the other user left it, and what the run
            // wrote is gone again, wherever it was moved.
            const bool target = c.moved == std::string("data");
            EXPECT_EQ(stateOf(shared / (target ? "kenara" : "data")), stateOf(kOld));
            if (!target) {
                EXPECT_EQ(stateOf(shared / "kenara"), State{});
            }
        }
    }
}
