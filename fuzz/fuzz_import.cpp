// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the importer in-process: a verse list, a names file and the folder it goes into. A run
// ends 0, 1 or 2; on 0 the folder reads back through the reader as the input, otherwise the
// folder and its parent are byte for byte as before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/import/FolderWriter.h"
#include "core/import/Importer.h"
#include "core/text/ChapterNumber.h"
#include "core/text/LineSplitter.h"
#include "core/text/SharedReader.h"
#include "core/text/Utf.h"

using namespace telvira;
using namespace telvira::import;
namespace fs = std::filesystem;

namespace {

using State = std::map<std::string, std::string>;

// Maps names to contents, so two states compare equal whatever order the directory is listed in. A
// deep call goes one level down, with keys such as "hedef/1.dos". A missing folder gives an empty
// map.
State stateOf(const fs::path& folder, bool deep) {
    State s;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory()) {
            // An entry for the folder itself, so that an empty folder differs from an absent one.
            s[name] = "<klasör>";
            if (deep)
                for (const auto& [inner, bytes] : stateOf(e.path(), false))
                    s[name + "/" + inner] = bytes;
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            s[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return s;
}

// A folder of this process's own, in memory where there is one, removed at exit.
const fs::path& parent() {
    // Made at the first call and destroyed at normal exit.
    static const struct Scratch {
        fs::path path;
        Scratch() {
            const char* shm = "/dev/shm";
            std::string base = fs::is_directory(shm) ? shm : fs::temp_directory_path().string();
            std::string templ = base + "/telvira-fuzz-import-XXXXXX";
            // mkdtemp writes the name it chose over the X's in templ, so fuzzers running side by
            // side get separate folders.
            if (!::mkdtemp(templ.data()))
                std::abort();
            path = templ;
        }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } scratch;
    return scratch.path;
}

// The result points into the caller's characters, which must outlive it.
std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

// Checks nothing: it relies on the importer having accepted the line. " 12 " gives 1, then 1 * 10
// + 2 = 12.
long digits(std::u16string_view s) {
    long v = 0;
    for (char16_t c : trimmed(s))
        v = v * 10 + (c - u'0');
    return v;
}

// Every verse line of an accepted input against the chapter file the reader gives back.
void checkReadsBack(std::string_view input, const fs::path& folder) {
    // Otherwise the mark would stand before the first line's number or "#".
    if (input.starts_with("\xEF\xBB\xBF"))
        input.remove_prefix(3);
    std::map<long, std::vector<std::u16string>> files;
    // The highest verse number seen for each chapter.
    std::map<long, long> verses;
    size_t pos = 0;
    // With pos at the very end one last empty line is read and skipped; pos then passes the size
    // and the loop stops.
    while (pos <= input.size()) {
        size_t end = input.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = input.size();
        const std::u16string line = fromUtf8(input.substr(pos, end - pos));
        pos = end + (input.substr(end, 2) == "\r\n" ? 2 : 1);
        const std::u16string_view t = trimmed(line);
        if (t.empty() || t.front() == u'#')
            continue;
        // A line is chapter|verse|text. Only the first two bars divide it; later ones belong to
        // the text.
        const size_t bar1 = line.find(u'|'), bar2 = line.find(u'|', bar1 + 1);
        const long n = digits(std::u16string_view(line).substr(0, bar1));
        const long k = digits(std::u16string_view(line).substr(bar1 + 1, bar2 - bar1 - 1));
        // Each chapter file is read once, at its first line in the input.
        if (!files.contains(n)) {
            std::u16string text;
            if (readTextFile(folder / (std::to_string(n) + ".dos"), text) != OpenResult::Ok)
                std::abort();
            files[n] = splitLines(text);
        }
        verses[n] = std::max(verses[n], k);
        const auto& lines = files[n];
        // Verse k stands at index k + 2, after three leading lines: verse 1 is lines[3] and needs
        // at least four lines. A verse 0 is not compared, but its chapter's length still is.
        if (k > 0 && (static_cast<size_t>(k) + 2 >= lines.size() ||
                      lines[k + 2] != decimalText(k) + u". " + line.substr(bar2 + 1)))
            std::abort();
    }
    // Catches surplus lines too: a chapter whose highest verse is 7 must have exactly 10.
    for (const auto& [n, k] : verses)
        if (files[n].size() != static_cast<size_t>(k) + 3)
            std::abort();
    // The index must hold one line for each chapter met in the input.
    std::u16string index;
    if (readTextFile(folder / "data.dos", index) != OpenResult::Ok ||
        splitLines(index).size() != files.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const unsigned flags = data[0];
    // Byte 1 asks for a length and is capped by what is left: of 10 bytes with 200 asked, names
    // takes 8 and the verse list is empty.
    const size_t namesSize = std::min<size_t>(data[1], size - 2);
    const std::string_view names(reinterpret_cast<const char*>(data) + 2, namesSize);
    const std::string_view input(reinterpret_cast<const char*>(data) + 2 + namesSize,
                                 size - 2 - namesSize);

    // The folder as it was: absent, empty, an earlier import, or one holding a file of its own.
    const fs::path target = parent() / "hedef";
    // Runs share one parent folder, so each clears what the last one left.
    fs::remove_all(target);
    // Value 0 has no case: the folder stays absent.
    switch ((flags >> 2) & 3) {
    case 1:
        fs::create_directory(target);
        break;
    case 2:
    case 3:
        fs::create_directory(target);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the state is taken.
        std::ofstream(target / "data.dos") << "1. Eski\r\n";
        std::ofstream(target / "1.dos") << "1. Eski\r\n  \r\n  \r\n1. eski\r\n";
        if (((flags >> 2) & 3) == 3)
            std::ofstream(target / "benim.txt") << "dokunma";
        break;
    }
    // Taken of the parent, so that anything left beside the target shows up as well.
    const State before = stateOf(parent(), true);

    // Stays 2 when reading fails, becomes 1 when the input reads but check() refuses it, and then
    // 0 or 2 as the writing goes.
    int status = 2;
    Importer importer(flags & 1);
    std::string error;
    if ((names.empty() || importer.read(names, "adlar", InputKind::Names, error)) &&
        importer.read(input, "girdi", InputKind::Verses, error)) {
        status = 1;
        if (importer.check()) {
            WriteOptions options;
            options.force = flags & 2;
            options.durable = false;
            options.exchange = !(flags & 16);
            status = writeDataFolder(
                         target, importer.fileCount(), [&](size_t i) { return importer.file(i); },
                         options)
                             .ok
                         ? 0
                         : 2;
        }
    }
    if (status == 0) {
        const State after = stateOf(parent(), false);
        // Nothing may remain beside the target, which must hold the kChapters chapter files and
        // the index.
        if (after.size() != 1 || stateOf(target, false).size() != kChapters + 1)
            std::abort();
        checkReadsBack(input, target);
    } else if (stateOf(parent(), true) != before) {
        std::abort();
    }
    return 0;
}
