// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's all-or-nothing replacement and the clearing of interrupted runs.
//
// Crash points, and what each leaves (the next run clears what is marked as leftover):
//  - while the sibling .NAME.telvira-import-new-PID is written or synced: the target as it was,
//    the sibling a leftover;
//  - after the exchange (or the rename onto an absent or empty target): the target wholly new,
//    the old folder under the sibling's name a leftover, until it is removed;
//  - the two-rename sequence, only where the file system refuses the exchange: after the
//    target is moved to .NAME.telvira-import-old-PID and before the sibling takes its place the
//    target is absent; the next run puts the old folder back before anything else.
#include "core/import/FolderWriter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/import/SystemError.h"

namespace telvira::import {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".telvira-import-";

struct Places {
    fs::path target, parent;
    std::string name;
};

Places placesOf(const fs::path& given) {
    std::error_code ec;
    fs::path t = fs::absolute(given, ec).lexically_normal();
    if (t.filename().empty() && t.has_parent_path() && t != t.root_path())
        t = t.parent_path();
    // A link to a folder: the folder it names is the one replaced.
    if (fs::is_symlink(fs::symlink_status(t, ec))) {
        fs::path real = fs::canonical(t, ec);
        if (!ec)
            t = real;
    }
    return {t, t.parent_path(), t.filename().string()};
}

using Step = std::function<void(const char*)>;

void stepAt(const Step& step, const char* what) {
    if (step)
        step(what);
}

bool pidAlive(long pid) {
    return pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// A file the importer of an earlier version left inside the folder: .telvira-import-PID-NAME.
bool isOldTemporary(std::string_view name) {
    if (!name.starts_with(kMarker))
        return false;
    name.remove_prefix(std::string_view(kMarker).size());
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
    mode_t mode = 0755;
};

// What the folder holds: only entries the importer writes (plain data files, and temporaries
// of earlier versions) count as ours.
Survey survey(const fs::path& folder) {
    Survey s;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        s.error = errno;
        s.kind = errno == ENOENT ? Kind::Absent : Kind::Unreadable;
        return s;
    }
    if (!S_ISDIR(st.st_mode)) {
        s.kind = Kind::NotFolder;
        return s;
    }
    s.mode = st.st_mode & 07777;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        s.error = errno;
        s.kind = Kind::Unreadable;
        return s;
    }
    s.kind = Kind::Empty;
    const int fd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat es {};
        const bool plain =
            ::fstatat(fd, e->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(es.st_mode);
        if (plain && isDataFileName(name)) {
            ++s.dataFiles;
            s.kind = Kind::Ours;
        } else if (plain && isOldTemporary(name)) {
            s.kind = Kind::Ours;
        } else {
            s.kind = Kind::Foreign;
            s.foreign = std::string(name);
            break;
        }
    }
    ::closedir(dir);
    return s;
}

int syncPath(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e;
}

// Removes a folder of ours: its data files and temporaries, then the folder. Anything else in
// it stays, and so does the folder; the error of the first failing call, or 0.
int removeOurs(const fs::path& folder, const Step& step) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return errno == ENOENT ? 0 : errno;
    std::vector<std::string> names;
    const int fd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        struct stat es {};
        if ((isDataFileName(e->d_name) || isOldTemporary(e->d_name)) &&
            ::fstatat(fd, e->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(es.st_mode))
            names.emplace_back(e->d_name);
    }
    int error = 0;
    for (const auto& name : names) {
        stepAt(step, "unlink");
        if (::unlinkat(fd, name.c_str(), 0) != 0 && error == 0)
            error = errno;
    }
    ::closedir(dir);
    stepAt(step, "rmdir");
    if (::rmdir(folder.c_str()) != 0 && error == 0)
        error = errno;
    return error;
}

// Writes a new file; the error of the failing call, or 0.
int writeFile(const fs::path& path, const std::string& bytes, bool durable, const Step& step) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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
        stepAt(step, "fsync");
        if (::fsync(fd) != 0) {
            const int e = errno;
            ::close(fd);
            return e;
        }
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// Clears what interrupted runs on this target left beside it. A run that still lives keeps
// its folders; the old folder of a run that died between its two renames is put back.
void clearLeftovers(const Places& p, const Step& step, std::vector<std::string>& warnings) {
    DIR* dir = ::opendir(p.parent.c_str());
    if (!dir)
        return;
    const std::string prefix = "." + p.name + kMarker;
    std::vector<std::pair<std::string, bool>> found; // name, is an old copy
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (!name.starts_with(prefix))
            continue;
        std::string_view rest = name.substr(prefix.size());
        const bool old = rest.starts_with("old-");
        if (!old && !rest.starts_with("new-"))
            continue;
        rest.remove_prefix(4);
        if (rest.empty() || rest.size() > 9 ||
            rest.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        if (!pidAlive(std::stol(std::string(rest))))
            found.emplace_back(std::string(name), old);
    }
    ::closedir(dir);
    for (const auto& [name, old] : found) {
        const fs::path path = p.parent / name;
        if (old && survey(p.target).kind == Kind::Absent) {
            stepAt(step, "rename");
            if (::rename(path.c_str(), p.target.c_str()) == 0) {
                warnings.push_back("yarım kalmış bir aktarımın eski klasörü geri kondu: " +
                                   p.target.string());
                continue;
            }
        }
        if (int e = removeOurs(path, step); e != 0)
            warnings.push_back("yarım kalmış bir aktarımdan kalan klasör silinemedi: " +
                               path.string() + ": " + systemErrorText(e));
    }
}

std::string failure(const std::string& what, const fs::path& path, int error) {
    return what + ": " + path.string() + ": " + systemErrorText(error);
}

} // namespace

std::string newCopyName(const std::string& targetName, long pid) {
    return "." + targetName + kMarker + "new-" + std::to_string(pid);
}

std::string oldCopyName(const std::string& targetName, long pid) {
    return "." + targetName + kMarker + "old-" + std::to_string(pid);
}

std::string checkTarget(const fs::path& target, bool force) {
    const Places p = placesOf(target);
    if (p.name.empty() || p.name == "..")
        return "klasör değil: " + target.string();
    const Survey s = survey(p.target);
    switch (s.kind) {
    case Kind::NotFolder:
        return "klasör değil: " + target.string();
    case Kind::Unreadable:
        return failure("klasör okunamadı", target, s.error);
    case Kind::Foreign:
        return "klasörde veri dosyası olmayan bir şey var: " + (target / s.foreign).string() +
               "; yalnız data.dos ve sure dosyaları bulunan bir klasörün yerine yenisi yazılır";
    case Kind::Ours:
        if (s.dataFiles > 0 && !force)
            return "klasörde veri dosyaları var: " + target.string() +
                   "; üzerine yazmak için --force verin";
        return "";
    default:
        return "";
    }
}

WriteResult writeDataFolder(const fs::path& target, size_t count,
                            const std::function<DataFile(size_t)>& fileAt,
                            const WriteOptions& options) {
    WriteResult result;
    const Places p = placesOf(target);
    const Step& step = options.beforeStep;
    const long pid = ::getpid();
    clearLeftovers(p, step, result.warnings);
    if (std::string refusal = checkTarget(target, options.force); !refusal.empty()) {
        result.message = std::move(refusal);
        return result;
    }

    // Whatever this run made goes again unless the new folder is in place.
    struct Undo {
        fs::path sibling;
        std::vector<fs::path> madeFolders;
        bool armed = true;
        ~Undo() {
            if (!armed)
                return;
            if (!sibling.empty())
                removeOurs(sibling, nullptr);
            for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
                ::rmdir(it->c_str());
        }
    } undo;
    auto fail = [&](std::string message) {
        result.message = std::move(message) + "; hiçbir dosya yazılmadı";
        return result;
    };

    // Missing folders above the target are made, and go again on failure.
    std::vector<fs::path> missing;
    for (fs::path up = p.parent; !up.empty() && survey(up).kind == Kind::Absent;
         up = up.parent_path()) {
        missing.push_back(up);
        if (up == up.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0777) != 0)
            return fail(failure("klasör oluşturulamadı", *it, errno));
        undo.madeFolders.push_back(*it);
        if (options.durable) {
            stepAt(step, "fsync");
            if (int e = syncPath(it->parent_path()); e != 0)
                return fail(failure("klasör oluşturulamadı", *it, e));
        }
    }

    const fs::path sibling = p.parent / newCopyName(p.name, pid);
    removeOurs(sibling, nullptr); // a leftover of a dead run that had this PID
    if (::mkdir(sibling.c_str(), 0777) != 0)
        return fail(failure("yazılamadı", target, errno));
    undo.sibling = sibling;
    const Survey before = survey(p.target);
    if (before.kind == Kind::Ours)
        ::chmod(sibling.c_str(), before.mode);
    for (size_t i = 0; i < count; ++i) {
        const DataFile f = fileAt(i);
        if (int e = writeFile(sibling / f.name, f.bytes, options.durable, step); e != 0)
            return fail(failure("yazılamadı", target / f.name, e));
    }
    if (options.durable) {
        stepAt(step, "fsync");
        if (int e = syncPath(sibling); e != 0)
            return fail(failure("yazılamadı", target, e));
    }

    // The one step that changes what the target holds.
    fs::path oldCopy;
    enum class How { Rename, Exchange, TwoRenames } how = How::Rename;
    if (before.kind == Kind::Absent || before.kind == Kind::Empty) {
        stepAt(step, "rename");
        if (::rename(sibling.c_str(), p.target.c_str()) != 0)
            return fail(failure("yerine konamadı", target, errno));
    } else {
        int e = EINVAL;
        if (options.exchange) {
            stepAt(step, "rename");
            e = ::renameat2(AT_FDCWD, sibling.c_str(), AT_FDCWD, p.target.c_str(),
                            RENAME_EXCHANGE) == 0
                    ? 0
                    : errno;
            how = How::Exchange;
            oldCopy = sibling;
        }
        if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
            how = How::TwoRenames;
            oldCopy = p.parent / oldCopyName(p.name, pid);
            stepAt(step, "rename");
            if (::rename(p.target.c_str(), oldCopy.c_str()) != 0)
                return fail(failure("yerine konamadı", target, errno));
            stepAt(step, "rename");
            if (::rename(sibling.c_str(), p.target.c_str()) != 0) {
                e = errno;
                ::rename(oldCopy.c_str(), p.target.c_str());
                return fail(failure("yerine konamadı", target, e));
            }
            e = 0;
        }
        if (e != 0)
            return fail(failure("yerine konamadı", target, e));
    }
    if (options.durable) {
        stepAt(step, "fsync");
        if (int e = syncPath(p.parent); e != 0) {
            // Not known to be on disk: the old folder goes back, and the new one away.
            if (how == How::Rename)
                ::rename(p.target.c_str(), sibling.c_str());
            else if (how == How::Exchange)
                ::renameat2(AT_FDCWD, sibling.c_str(), AT_FDCWD, p.target.c_str(), RENAME_EXCHANGE);
            else if (::rename(p.target.c_str(), sibling.c_str()) == 0)
                ::rename(oldCopy.c_str(), p.target.c_str());
            return fail(failure("yazılamadı", target, e));
        }
    }
    undo.armed = false;
    if (!oldCopy.empty()) {
        if (int e = removeOurs(oldCopy, step); e != 0)
            result.warnings.push_back("eski klasör silinemedi: " + oldCopy.string() + ": " +
                                      systemErrorText(e));
    }
    result.ok = true;
    return result;
}

} // namespace telvira::import
