// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's all-or-nothing replacement and the clearing of interrupted runs.
//
// The target's path is walked one name at a time from an opened folder, as the kernel would
// walk it, following only links of the running user or of root; every later step is made
// relative to the parent opened there, and a name is checked to still hold what was opened
// right before it is renamed or removed. Files are removed only through a folder opened
// without following links, and only data files.
//
// Crash points, and what each leaves (the next run clears what is its own):
//  - while the sibling .NAME.telvira-import-new-XXXX is written or synced: the target as it
//    was, the sibling a leftover;
//  - after the exchange (or the rename onto an absent target): the target wholly new, the old
//    folder under the sibling's name a leftover, until it is removed;
//  - the two-rename sequence, only where the file system refuses the exchange: after the
//    target is moved to .NAME.telvira-import-old-XXXX and before the sibling takes its place
//    the target is absent; the next run puts the old folder back before anything else.
// A run holds a lock on each of its folders, so a live run's are never taken for leftovers.
#include "core/import/FolderWriter.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/text/SystemError.h"

namespace telvira::import {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = ".telvira-import-";
constexpr size_t kUniqueLength = 12;
constexpr int kMaxLinks = 40;

using Step = std::function<int(const char*)>;

int stepAt(const Step& step, const char* what) {
    return step ? step(what) : 0;
}

int result(int returned) {
    return returned == 0 ? 0 : errno;
}

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name in dir is the file seen as st (absent when st is null).
bool holds(int dir, const std::string& name, const struct stat* st) {
    struct stat now {};
    if (::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return st == nullptr && errno == ENOENT;
    return st != nullptr && sameFile(now, *st);
}

// A folder's entry names, read through a description of its own; an error number on failure.
int entriesOf(int dir, std::vector<std::string>& names) {
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        const int e = errno;
        ::close(fd);
        return e;
    }
    while (dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(d);
    return 0;
}

std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts)
        text += "/" + part;
    return text.empty() ? "/" : text;
}

std::string failure(const std::string& what, const std::string& path, int error) {
    return what + ": " + path + ": " + systemErrorText(error);
}

// The target found as the kernel would find it: its parent opened, the folders to make below
// that parent (outermost first) when the path does not exist yet, and its own name.
struct Place {
    Fd parent;
    std::vector<std::string> parentPath; // the parent's names from the root, links resolved
    std::vector<std::string> missing;
    std::string name;
    std::string shown; // the target as the messages name it
    std::string error; // why the path cannot be taken

    std::string pathOf(const std::string& entry) const {
        std::vector<std::string> parts = parentPath;
        parts.insert(parts.end(), missing.begin(), missing.end());
        parts.push_back(entry);
        return joined(parts);
    }
};

Place resolve(const fs::path& given) {
    Place p;
    const std::string text = given.string();
    std::vector<std::string> rest = split(text); // the names still to walk, in reverse
    std::reverse(rest.begin(), rest.end());
    const bool hasDotDot = std::find(rest.begin(), rest.end(), "..") != rest.end();
    p.shown = text;
    auto fail = [&](std::string message) {
        p.error = std::move(message);
        p.parent.reset();
        return std::move(p);
    };
    if (text.empty())
        return fail("klasör değil: ");
    Fd at(::open(text.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at)
        return fail(failure("klasör açılamadı", text, errno));
    std::vector<std::string> path;
    if (text.front() != '/') {
        std::string cwd(4096, '\0');
        if (!::getcwd(cwd.data(), cwd.size()))
            return fail(failure("klasör açılamadı", text, errno));
        path = split(cwd.c_str());
    }
    int links = 0;
    while (!rest.empty()) {
        std::string part = std::move(rest.back());
        rest.pop_back();
        if (part == "..") {
            Fd up(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!up)
                return fail(failure("klasör açılamadı", joined(path) + "/..", errno));
            at = std::move(up);
            if (!path.empty())
                path.pop_back();
            continue;
        }
        struct stat st {};
        if (::fstatat(at.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int e = errno;
            path.push_back(part);
            if (e != ENOENT)
                return fail(failure("klasör açılamadı", joined(path), e));
            // Not there yet: the folders of the rest are made, so no step of it may go back up.
            std::vector<std::string> later(rest.rbegin(), rest.rend());
            if (std::find(later.begin(), later.end(), "..") != later.end())
                return fail(failure("klasör açılamadı", joined(path), e));
            path.pop_back();
            later.insert(later.begin(), part);
            p.name = later.back();
            later.pop_back();
            p.missing = std::move(later);
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            path.push_back(part);
            // A link that someone else could aim anywhere is not followed, whoever runs this.
            if (st.st_uid != ::geteuid() && st.st_uid != 0)
                return fail("başka bir kullanıcının sembolik bağlantısı izlenmez: " + joined(path));
            path.pop_back();
            if (++links > kMaxLinks)
                return fail(failure("klasör açılamadı", text, ELOOP));
            std::string target(4096, '\0');
            const ssize_t n = ::readlinkat(at.get(), part.c_str(), target.data(), target.size());
            if (n < 0)
                return fail(failure("klasör açılamadı", joined(path) + "/" + part, errno));
            target.resize(static_cast<size_t>(n));
            if (!target.empty() && target.front() == '/') {
                at = Fd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                path.clear();
            }
            std::vector<std::string> inside = split(target);
            rest.insert(rest.end(), inside.rbegin(), inside.rend());
            continue;
        }
        if (rest.empty()) {
            p.name = part;
            break;
        }
        path.push_back(part);
        if (!S_ISDIR(st.st_mode))
            return fail(failure("klasör açılamadı", joined(path), ENOTDIR));
        Fd down(::openat(at.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!down)
            return fail(failure("klasör açılamadı", joined(path), errno));
        at = std::move(down);
    }
    if (p.name.empty()) {
        // The path ends at a folder walked into (., .., or the root).
        if (path.empty())
            return fail("klasör değil: " + text);
        p.name = path.back();
        path.pop_back();
        at = Fd(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    p.parent = Fd(::openat(at.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    p.parentPath = std::move(path);
    if (!p.parent)
        return fail(failure("klasör açılamadı", joined(p.parentPath), errno));
    if (hasDotDot)
        p.shown = p.pathOf(p.name);
    return p;
}

// A file the importer of an earlier version left inside the folder: .telvira-import-PID-NAME.
bool isOldTemporary(std::string_view name) {
    if (!name.starts_with(kMarker))
        return false;
    name.remove_prefix(kMarker.size());
    const size_t dash = name.find('-');
    return dash != std::string_view::npos && dash > 0 &&
           name.substr(0, dash).find_first_not_of("0123456789") == std::string_view::npos &&
           isDataFileName(name.substr(dash + 1));
}

enum class Kind { Absent, NotFolder, Unreadable, Empty, Ours, Foreign };

struct Survey {
    Kind kind = Kind::Absent;
    int error = 0;
    int dataFiles = 0;
    std::string foreign; // the first entry that is not ours
    Fd fd;               // the folder, as it was judged
    struct stat st {};
};

// What the folder holds: only entries the importer writes (plain data files, and temporaries
// of earlier versions) count as ours.
Survey survey(int parent, const std::string& name) {
    Survey s;
    if (::fstatat(parent, name.c_str(), &s.st, AT_SYMLINK_NOFOLLOW) != 0) {
        s.error = errno;
        s.kind = errno == ENOENT ? Kind::Absent : Kind::Unreadable;
        return s;
    }
    if (!S_ISDIR(s.st.st_mode)) {
        s.kind = Kind::NotFolder;
        return s;
    }
    s.fd = Fd(::openat(parent, name.c_str(), kDirFlags));
    if (!s.fd || ::fstat(s.fd.get(), &s.st) != 0) {
        s.error = errno;
        s.kind = errno == ELOOP || errno == ENOTDIR ? Kind::NotFolder : Kind::Unreadable;
        return s;
    }
    std::vector<std::string> names;
    if ((s.error = entriesOf(s.fd.get(), names)) != 0) {
        s.kind = Kind::Unreadable;
        return s;
    }
    s.kind = Kind::Empty;
    for (const auto& entry : names) {
        struct stat es {};
        const bool plain = ::fstatat(s.fd.get(), entry.c_str(), &es, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISREG(es.st_mode);
        if (plain && isDataFileName(entry)) {
            ++s.dataFiles;
            s.kind = Kind::Ours;
        } else if (plain && isOldTemporary(entry)) {
            s.kind = Kind::Ours;
        } else {
            s.kind = Kind::Foreign;
            s.foreign = entry;
            break;
        }
    }
    return s;
}

std::string refusalOf(const Survey& s, const std::string& shown, bool force) {
    switch (s.kind) {
    case Kind::NotFolder:
        return "klasör değil: " + shown;
    case Kind::Unreadable:
        return failure("klasör okunamadı", shown, s.error);
    case Kind::Foreign:
        return "klasörde veri dosyası olmayan bir şey var: " +
               (fs::path(shown) / s.foreign).string() +
               "; yalnız data.dos ve sure dosyaları bulunan bir klasörün yerine yenisi yazılır";
    case Kind::Ours:
        if (s.dataFiles > 0 && !force)
            return "klasörde veri dosyaları var: " + shown + "; üzerine yazmak için --force verin";
        return "";
    default:
        return "";
    }
}

// Removes the data files and old temporaries of an opened folder; anything else stays. The
// error of the first failing call, or 0.
int removeOurs(int dir, const Step& step) {
    std::vector<std::string> names;
    if (int e = entriesOf(dir, names); e != 0)
        return e;
    int error = 0;
    for (const auto& name : names) {
        struct stat es {};
        if (!(isDataFileName(name) || isOldTemporary(name)) ||
            ::fstatat(dir, name.c_str(), &es, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(es.st_mode))
            continue;
        int e = stepAt(step, "unlink");
        if (e == 0)
            e = result(::unlinkat(dir, name.c_str(), 0));
        if (e != 0 && error == 0)
            error = e;
    }
    return error;
}

// Removes the empty folder name of parent if it is still the one seen as st.
int removeFolder(int parent, const std::string& name, const struct stat& st, const Step& step) {
    if (!holds(parent, name, &st))
        return EBUSY;
    if (int e = stepAt(step, "rmdir"); e != 0)
        return e;
    return result(::unlinkat(parent, name.c_str(), AT_REMOVEDIR));
}

int renameFresh(int parent, const std::string& from, const std::string& to) {
    if (::renameat2(parent, from.c_str(), parent, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without the flag: the name was seen absent just before.
    if (!holds(parent, to, nullptr))
        return EEXIST;
    return result(::renameat(parent, from.c_str(), parent, to.c_str()));
}

int exchange(int parent, const std::string& a, const std::string& b) {
    return result(::renameat2(parent, a.c_str(), parent, b.c_str(), RENAME_EXCHANGE));
}

std::string uniquePart() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kUniqueLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    std::string text;
    for (unsigned char b : bytes)
        text += kLetters[b % kLetters.size()];
    return text;
}

// Writes a new file in dir; the error of the failing call, or 0.
int writeFile(int dir, const std::string& name, const std::string& bytes, bool durable,
              const Step& step) {
    if (!isDataFileName(name))
        return EINVAL;
    const int fd =
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            return e;
        }
        done += static_cast<size_t>(n);
    }
    if (durable) {
        int e = stepAt(step, "fsync");
        if (e == 0)
            e = result(::fsync(fd));
        if (e != 0) {
            ::close(fd);
            return e;
        }
    }
    return result(::close(fd));
}

// Clears what interrupted runs of this user left beside the target: real folders of its own,
// named as a run names them, that no live run holds. The old folder of a run that died between
// its two renames is put back. Anything else of that name is left alone and named.
void clearLeftovers(const Place& p, const Step& step, std::vector<std::string>& warnings) {
    std::vector<std::string> names;
    if (entriesOf(p.parent.get(), names) != 0)
        return;
    std::vector<std::pair<std::string, bool>> found; // name, is an old copy
    for (const auto& name : names)
        if (const std::string_view kind = copyKind(p.name, name); !kind.empty())
            found.emplace_back(name, kind == "old");
    std::stable_partition(found.begin(), found.end(), [](const auto& f) { return f.second; });
    const int parent = p.parent.get();
    for (const auto& [name, old] : found) {
        const std::string path = p.pathOf(name);
        Fd fd(::openat(parent, name.c_str(), kDirFlags));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0) {
            warnings.push_back(errno == ELOOP || errno == ENOTDIR
                                   ? "aktarım artığı adını taşıyan ama klasör olmayan bir şeye "
                                     "dokunulmadı: " +
                                         path
                                   : failure("aktarım artığı okunamadı", path, errno));
            continue;
        }
        if (st.st_uid != ::geteuid()) {
            warnings.push_back("başka bir kullanıcının klasörüne dokunulmadı: " + path);
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            warnings.push_back("sürmekte olan bir aktarımın klasörüne dokunulmadı: " + path);
            continue;
        }
        if (!holds(parent, name, &st))
            continue;
        if (old && holds(parent, p.name, nullptr)) {
            int e = stepAt(step, "rename");
            if (e == 0)
                e = renameFresh(parent, name, p.name);
            if (e == 0) {
                warnings.push_back("yarım kalmış bir aktarımın eski klasörü geri kondu: " +
                                   p.shown);
                continue;
            }
        }
        int e = removeOurs(fd.get(), step);
        if (e == 0)
            e = removeFolder(parent, name, st, step);
        if (e != 0)
            warnings.push_back(
                failure("yarım kalmış bir aktarımdan kalan klasör silinemedi", path, e));
    }
}

mode_t newFolderMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
}

} // namespace

std::string_view copyKind(std::string_view targetName, std::string_view name) {
    if (name.size() < targetName.size() + 1 + kMarker.size() || name.front() != '.' ||
        name.substr(1, targetName.size()) != targetName)
        return {};
    name.remove_prefix(1 + targetName.size());
    if (!name.starts_with(kMarker))
        return {};
    name.remove_prefix(kMarker.size());
    const std::string_view kind = name.substr(0, 3);
    if ((kind != "new" && kind != "old") || name.size() < 5 || name[3] != '-')
        return {};
    // Earlier versions named them by process number: those are taken as leftovers too.
    const std::string_view unique = name.substr(4);
    const bool plain =
        unique.size() <= 32 && std::all_of(unique.begin(), unique.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
    return plain ? kind : std::string_view{};
}

std::string copyName(const std::string& targetName, std::string_view kind,
                     std::string_view unique) {
    return "." + targetName + std::string(kMarker) + std::string(kind) + "-" + std::string(unique);
}

std::string checkTarget(const fs::path& target, bool force) {
    const Place p = resolve(target);
    if (!p.error.empty())
        return p.error;
    if (!p.missing.empty())
        return "";
    return refusalOf(survey(p.parent.get(), p.name), p.shown, force);
}

WriteResult writeDataFolder(const fs::path& target, size_t count,
                            const std::function<DataFile(size_t)>& fileAt,
                            const WriteOptions& options) {
    WriteResult r;
    Place p = resolve(target);
    r.target = p.shown;
    if (!p.error.empty()) {
        r.message = p.error;
        return r;
    }
    const Step& step = options.beforeStep;
    if (p.missing.empty())
        clearLeftovers(p, step, r.warnings);
    Survey before = p.missing.empty() ? survey(p.parent.get(), p.name) : Survey{};
    if (std::string refusal = refusalOf(before, p.shown, options.force); !refusal.empty()) {
        r.message = std::move(refusal);
        return r;
    }
    // While it waits aside, the old folder is this run's: no other run clears it.
    if (before.fd)
        ::flock(before.fd.get(), LOCK_EX | LOCK_NB);

    // What this run made goes again unless the new folder stays in place.
    struct Made {
        int parent;
        std::string name;
    };
    std::vector<Fd> chain;
    std::vector<Made> made;
    Fd sibling;
    std::string siblingName;
    struct stat siblingSt {};
    auto abandon = [&] {
        if (sibling) {
            removeOurs(sibling.get(), nullptr);
            removeFolder(p.parent.get(), siblingName, siblingSt, nullptr);
        }
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            ::unlinkat(it->parent, it->name.c_str(), AT_REMOVEDIR);
    };
    auto fail = [&](std::string message) {
        abandon();
        r.message = std::move(message) + "; hiçbir dosya yazılmadı";
        return r;
    };
    const std::string changed = "klasör aktarım sırasında başkasınca değiştirildi: ";

    // Missing folders above the target are made, each opened as it is made.
    std::vector<std::string> madePath = p.parentPath;
    for (const auto& name : p.missing) {
        madePath.push_back(name);
        const int at = p.parent.get();
        int e = stepAt(step, "mkdir");
        if (e == 0)
            e = result(::mkdirat(at, name.c_str(), 0777));
        if (e != 0)
            return fail(failure("klasör oluşturulamadı", joined(madePath), e));
        made.push_back({at, name});
        if (options.durable) {
            e = stepAt(step, "fsync");
            if (e == 0)
                e = result(::fsync(at));
            if (e != 0)
                return fail(failure("klasör oluşturulamadı", joined(madePath), e));
        }
        Fd down(::openat(at, name.c_str(), kDirFlags));
        if (!down)
            return fail(failure("klasör oluşturulamadı", joined(madePath), errno));
        chain.push_back(std::move(p.parent));
        p.parent = std::move(down);
    }
    p.parentPath = std::move(madePath);
    p.missing.clear();
    const int parent = p.parent.get();

    // The sibling: a name no one can take in advance, a folder no one else can enter, locked
    // before anything goes in. Another run of the same user clearing it as a leftover in the
    // moment before the lock sends this one to another name.
    for (int attempt = 0;; ++attempt) {
        siblingName = copyName(p.name, "new", uniquePart());
        int e = stepAt(step, "mkdir");
        if (e == 0)
            e = result(::mkdirat(parent, siblingName.c_str(), 0700));
        if (e == 0) {
            sibling = Fd(::openat(parent, siblingName.c_str(), kDirFlags));
            e = !sibling || ::fstat(sibling.get(), &siblingSt) != 0
                    ? (errno == ENOENT ? EEXIST : errno)
                : ::flock(sibling.get(), LOCK_EX | LOCK_NB) != 0 ? EEXIST
                : !holds(parent, siblingName, &siblingSt)        ? EEXIST
                                                                 : 0;
            if (e == 0)
                break;
            sibling.reset();
        }
        if (e != EEXIST || attempt == 100)
            return fail(failure("yazılamadı", p.pathOf(siblingName), e));
    }
    for (size_t i = 0; i < count; ++i) {
        const DataFile f = fileAt(i);
        if (int e = writeFile(sibling.get(), f.name, f.bytes, options.durable, step); e != 0)
            return fail(failure("yazılamadı", (fs::path(p.shown) / f.name).string(), e));
    }
    // A new folder takes the mode mkdir would have given it, the group's inherited bit kept.
    const mode_t mode = before.kind == Kind::Absent
                            ? newFolderMode() | (siblingSt.st_mode & S_ISGID)
                            : (before.st.st_mode & 07777);
    if (int e = result(::fchmod(sibling.get(), mode)); e != 0)
        return fail(failure("yazılamadı", p.shown, e));
    if (options.durable) {
        int e = stepAt(step, "fsync");
        if (e == 0)
            e = result(::fsync(sibling.get()));
        if (e != 0)
            return fail(failure("yazılamadı", p.shown, e));
    }

    // The one step that changes what the target holds; each name is checked right before.
    enum class How { Rename, Exchange, TwoRenames } how = How::Rename;
    std::string oldName; // where the old folder waits once the new one is in place
    const struct stat* oldSt = before.kind == Kind::Absent ? nullptr : &before.st;
    if (!oldSt) {
        int e = stepAt(step, "rename");
        if (e == 0 && !(holds(parent, siblingName, &siblingSt) && holds(parent, p.name, nullptr)))
            return fail(changed + p.shown);
        if (e == 0)
            e = renameFresh(parent, siblingName, p.name);
        if (e != 0)
            return fail(failure("yerine konamadı", p.shown, e));
    } else {
        int e = EINVAL;
        if (options.exchange) {
            e = stepAt(step, "rename");
            if (e == 0 && !(holds(parent, siblingName, &siblingSt) && holds(parent, p.name, oldSt)))
                return fail(changed + p.shown);
            if (e == 0)
                e = exchange(parent, siblingName, p.name);
            how = How::Exchange;
            oldName = siblingName;
        }
        if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
            how = How::TwoRenames;
            oldName = copyName(p.name, "old", uniquePart());
            e = stepAt(step, "rename");
            if (e == 0 && !holds(parent, p.name, oldSt))
                return fail(changed + p.shown);
            if (e == 0)
                e = renameFresh(parent, p.name, oldName);
            if (e != 0)
                return fail(failure("yerine konamadı", p.shown, e));
            e = stepAt(step, "rename");
            if (e == 0 && !holds(parent, siblingName, &siblingSt))
                e = EBUSY;
            if (e == 0)
                e = renameFresh(parent, siblingName, p.name);
            if (e != 0) {
                if (renameFresh(parent, oldName, p.name) != 0) {
                    r.message = failure("yerine konamadı", p.shown, e) + "; " + p.shown +
                                " şimdi yok, eski klasör şurada: " + p.pathOf(oldName);
                    return r;
                }
                return fail(failure("yerine konamadı", p.shown, e));
            }
        } else if (e != 0) {
            return fail(failure("yerine konamadı", p.shown, e));
        }
    }
    if (options.durable) {
        int e = stepAt(step, "fsync");
        if (e == 0)
            e = result(::fsync(parent));
        if (e != 0) {
            // Not known to be on disk: the old folder goes back, and the new one away.
            const std::string cause = failure("yazılamadı", p.shown, e);
            int undo = stepAt(step, "rename");
            if (undo == 0 && !holds(parent, p.name, &siblingSt))
                undo = EBUSY;
            if (undo == 0)
                undo = how == How::Exchange ? exchange(parent, siblingName, p.name)
                                            : renameFresh(parent, p.name, siblingName);
            if (undo != 0) {
                r.message = cause + "; geri alınamadı: " + systemErrorText(undo) + "; " + p.shown +
                            " yeni çeviriyi tutuyor" +
                            (oldName.empty() ? std::string()
                                             : ", eski klasör şurada: " + p.pathOf(oldName));
                return r;
            }
            if (how == How::TwoRenames) {
                undo = stepAt(step, "rename");
                if (undo == 0)
                    undo = renameFresh(parent, oldName, p.name);
                if (undo != 0) {
                    r.message = cause + "; geri alınamadı: " + systemErrorText(undo) + "; " +
                                p.shown + " şimdi yok, eski klasör şurada: " + p.pathOf(oldName);
                    abandon();
                    return r;
                }
            }
            return fail(cause);
        }
    }
    r.ok = true;
    if (!oldName.empty()) {
        // Only the folder judged at the start is emptied, wherever its name has gone.
        int e = EBUSY;
        if (holds(parent, oldName, oldSt)) {
            e = removeOurs(before.fd.get(), step);
            if (e == 0)
                e = removeFolder(parent, oldName, before.st, step);
        }
        if (e != 0)
            r.warnings.push_back(failure("eski klasör silinemedi", p.pathOf(oldName), e));
    }
    return r;
}

} // namespace telvira::import
