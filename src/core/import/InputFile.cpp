// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an input without blocking, its streaming read, and the reports of a check.
#include "core/import/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/SystemError.h"

namespace telvira::import {

// Feeds a plain file or standard input to the importer through a read callback, and afterwards
// turns the problems and warnings it kept into lines of text. A failure to open, check or read
// becomes a message that says which input it was. Both reports share addAll; the problem report
// also suggests an iconv command for an input in another encoding and ends with the total.
std::string readInputFile(Importer& importer, const std::string& path, InputKind kind) {
    const bool standardInput = path == "-";
    const std::string shown = standardInput ? "standart girdi" : path;
    auto failed = [&](const std::string& cause) {
        return standardInput ? "standart girdi " + cause
                             : (kind == InputKind::Names ? "ad dosyası " : "girdi dosyası ") +
                                   cause + ": " + path;
    };
    // Descriptor 0 is standard input, so for "-" nothing is opened, checked or closed here.
    int fd = 0;
    if (!standardInput) {
        // Without O_NONBLOCK opening a FIFO waits for a writer, for ever if none comes.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return failed(errno == ENOENT ? "bulunamadı" : "okunamadı: " + systemErrorText(errno));
        struct stat st {};
        // The check runs on the open descriptor, so it judges the very file that is read below; a
        // folder opens for reading without an error and is turned away only here.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return failed("bir dosya değil");
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    std::string error;
    const bool ok = importer.read(
        [fd](char* buffer, size_t room) {
            for (;;) {
                const ssize_t n = ::read(fd, buffer, room);
                // A read interrupted by a signal is repeated; the end (0) and other errors
                // (negative) go on to the importer.
                if (n >= 0 || errno != EINTR)
                    return static_cast<long>(n);
            }
        },
        shown, kind, error);
    if (!standardInput)
        ::close(fd);
    return ok ? "" : failed(error);
}

namespace {

void addAll(std::vector<std::string>& lines, const std::vector<Problem>& items, size_t count,
            size_t max, const char* more) {
    for (size_t i = 0; i < items.size() && i < max; ++i) {
        const Problem& p = items[i];
        // A problem without a line above 0 reads "file: message" instead of "file:12: message".
        lines.push_back(p.file + (p.line > 0 ? ":" + std::to_string(p.line) : "") + ": " +
                        p.message);
    }
    // The count is separate from the list: with 25 counted and max 20, the last line says 5 more.
    if (count > max)
        lines.push_back("... ve " + std::to_string(count - max) + more);
}

// The name a converted copy of path takes: girdi.txt -> girdi-utf8.txt.
std::string convertedName(const std::string& path) {
    // Only the last extension goes and the folder stays: veri/a.b.txt becomes veri/a.b-utf8.txt.
    const std::filesystem::path p(path);
    return std::filesystem::path(p).replace_filename(p.stem().string() + "-utf8.txt").string();
}

} // namespace

std::vector<std::string> problemReport(const Importer& importer, const std::string& input,
                                       const std::string& names, size_t max) {
    std::vector<std::string> lines;
    addAll(lines, importer.problems(), importer.problemCount(), max, " hata daha");
    for (const auto& [kind, path] :
         {std::pair{InputKind::Verses, input}, std::pair{InputKind::Names, names}}) {
        const bool standardInput = path == "-";
        const std::string shown = standardInput ? "standart girdi" : path;
        // The command needs a file name even for standard input, so DOSYA stands in and the output
        // becomes DOSYA-utf8.txt.
        const std::string from = standardInput ? "DOSYA" : path;
        if (const std::string_view utf16 = importer.utf16Form(kind); !utf16.empty())
            lines.push_back(shown + " UTF-16 görünüyor; UTF-8'e şöyle çevirin: iconv -f " +
                            std::string(utf16) + " -t UTF-8 " + from + " > " + convertedName(from));
        else if (importer.hadInvalidUtf8(kind))
            lines.push_back(shown +
                            " UTF-8 değil; Windows-1254 ise şöyle çevirin: iconv -f "
                            "WINDOWS-1254 -t UTF-8 " +
                            from + " > " + convertedName(from));
    }
    lines.push_back(std::to_string(importer.problemCount()) + " hata; hiçbir dosya yazılmadı.");
    return lines;
}

std::vector<std::string> warningReport(const Importer& importer, size_t max) {
    std::vector<std::string> lines;
    addAll(lines, importer.warnings(), importer.warningCount(), max, " uyarı daha");
    return lines;
}

} // namespace telvira::import
