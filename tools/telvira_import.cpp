// telvira-import: makes a data folder from a plain verse list of chapter|verse|text lines.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"
#include "core/text/FileEncoding.h"
#include "core/text/LineList.h"
#include "core/text/LineSplitter.h"
#include "core/text/SharedReader.h"
#include "core/text/Utf.h"

namespace {

using namespace telvira;
namespace fs = std::filesystem;

constexpr int kChapters = 114;
// A chapter's line list holds the title, two preface lines and the verses.
constexpr long kMaxVerse = LineList::kMaxEntries - 3;
constexpr size_t kMaxMessages = 20;
const std::u16string kPlaceholder = u"  ";

const char* kUsage =
    "Kullanım: telvira-import [--names ADLAR] [--utf8] [--force] GİRDİ KLASÖR\n"
    "\n"
    "Düz bir ayet listesinden okuyucunun veri klasörünü yapar.\n"
    "\n"
    "GİRDİ, UTF-8 bir metin dosyasıdır (- verilirse standart girdi); her satırı\n"
    "  sure|ayet|metin\n"
    "biçimindedir: 1|1|Birinci ayetin metni. Bir surenin ayetleri 1'den başlayıp\n"
    "sırayla gelmelidir; sure numarası 1 ile 114 arasındadır. Ayet numarası 0 olan\n"
    "satırlar (en çok iki, ayetlerden önce) surenin önsöz satırlarıdır. # ile başlayan\n"
    "satırlar ve boş satırlar atlanır. Metin satırın sonuna kadar olduğu gibi alınır.\n"
    "\n"
    "KLASÖR'e data.dos (girdideki surelerin listesi) ve 1.dos ... 114.dos yazılır;\n"
    "girdide olmayan sureler başlıktan ibaret kalır. Dosyalar Windows-1254, satır\n"
    "sonları CR LF olur.\n"
    "\n"
    "  --names ADLAR  sure adları: her satırı numara|ad (1|Açılış); verilmeyen\n"
    "                 sureler \"n. Sure\" adını alır\n"
    "  --utf8         dosyaları UTF-8 yazar (Windows-1254'te olmayan harfler için)\n"
    "  --force        veri dosyaları bulunan bir klasörün üzerine yazar\n"
    "  --help         bu yardımı gösterir\n"
    "  --version      sürümü gösterir\n"
    "\n"
    "Girdide bir hata varsa hiçbir dosya yazılmaz; hatalar satır numaralarıyla\n"
    "hata çıktısına yazılır.\n"
    "\n"
    "Çıkış durumu: 0 yazıldı, 1 girdide hata var, 2 kullanım ya da dosya hatası.\n";

// A problem with the input, at a line of a named file (line 0: the file as a whole).
struct Problem {
    std::string file;
    long line;
    std::string message;
};

std::string narrow(std::u16string_view s) {
    return toUtf8(s);
}

std::string codePointText(std::u16string_view text, size_t i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// The lines of a UTF-8 file as raw bytes: LF, CR LF or CR ends a line; the mark is dropped.
std::vector<std::string> rawLines(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(pos));
            break;
        }
        lines.emplace_back(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::u16string_view trimBlanks(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
        s.remove_suffix(1);
    return s;
}

bool skipped(std::u16string_view line) {
    std::u16string_view t = trimBlanks(line);
    return t.empty() || t.front() == u'#';
}

// A field of decimal digits, blanks around it allowed; a number too long to matter gives a
// value beyond every range checked here.
std::optional<long> number(std::u16string_view field) {
    field = trimBlanks(field);
    if (field.empty())
        return std::nullopt;
    long value = 0;
    for (char16_t c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value > 100000000 ? value : value * 10 + (c - u'0');
    }
    return value;
}

struct Chapter {
    long firstLine = 0; // the input line that first named it; 0 when the input has none
    std::vector<std::u16string> prefaces;
    std::vector<std::u16string> verses;
    long lastVerse = 0;
    std::map<long, long> verseLines; // verse number -> input line, for duplicates
};

class Importer {
public:
    explicit Importer(bool utf8) : utf8_(utf8) {}

    void readNames(const std::string& file, std::string_view bytes);
    void readVerses(const std::string& file, std::string_view bytes);
    // The files to write, name and bytes, data.dos last; empty when a problem was found.
    std::vector<std::pair<std::string, std::string>> build();

    const std::vector<Problem>& problems() const { return problems_; }
    int chapterCount() const;
    long verseCount() const;

private:
    void problem(const std::string& file, long line, std::string message) {
        problems_.push_back({file, line, std::move(message)});
    }
    // A text that the output encoding cannot hold is a problem; true when it can.
    bool fits(const std::string& file, long line, std::u16string_view text);
    std::u16string titleOf(int n) const;
    std::string encode(const std::vector<std::u16string>& lines) const;

    bool utf8_;
    std::string inputFile_;
    std::string namesFile_;
    std::map<int, std::u16string> names_;
    std::map<int, long> nameLines_;
    Chapter chapters_[kChapters + 1];
    std::vector<Problem> problems_;
};

bool Importer::fits(const std::string& file, long line, std::u16string_view text) {
    if (utf8_)
        return true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!fitsWindows1254(text[i])) {
            size_t len = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() ? 2 : 1;
            problem(file, line,
                    "Windows-1254'te olmayan karakter: " + codePointText(text, i) + " '" +
                        narrow(text.substr(i, len)) +
                        "'; bu harfleri yazmak için --utf8 kullanın (UTF-8 dosyalar)");
            return false;
        }
    }
    return true;
}

void Importer::readNames(const std::string& file, std::string_view bytes) {
    namesFile_ = file;
    long lineNo = 0;
    for (const std::string& raw : rawLines(bytes)) {
        ++lineNo;
        if (!isValidUtf8(raw)) {
            problem(file, lineNo, "geçersiz UTF-8; dosya UTF-8 olmalı");
            continue;
        }
        const std::u16string line = fromUtf8(raw);
        if (skipped(line))
            continue;
        const size_t bar = line.find(u'|');
        const auto n = bar == std::u16string::npos ? std::nullopt : number(line.substr(0, bar));
        if (!n) {
            problem(file, lineNo, "satır numara|ad biçiminde değil");
            continue;
        }
        const std::u16string name(trimBlanks(std::u16string_view(line).substr(bar + 1)));
        if (*n < 1 || *n > kChapters) {
            problem(file, lineNo,
                    "sure numarası 1 ile 114 arasında olmalı: " + narrow(decimalText(*n)));
            continue;
        }
        if (name.empty()) {
            problem(file, lineNo, "sure " + narrow(decimalText(*n)) + " için ad boş");
            continue;
        }
        const int chapter = static_cast<int>(*n);
        if (auto seen = nameLines_.find(chapter); seen != nameLines_.end()) {
            problem(file, lineNo,
                    "sure " + narrow(decimalText(chapter)) + " adı ikinci kez veriliyor (ilki " +
                        narrow(decimalText(seen->second)) + ". satırda)");
            continue;
        }
        // The reader takes the index line's leading number with blanks skipped, so a name
        // that begins with a digit would join the chapter's number.
        if (chapterStem(decimalText(chapter) + u". " + name) != decimalText(chapter)) {
            problem(file, lineNo,
                    "sure " + narrow(decimalText(chapter)) +
                        " adı rakamla başlayamaz (okuyucu onu sure numarasına katar)");
            continue;
        }
        if (!fits(file, lineNo, name))
            continue;
        names_[chapter] = name;
        nameLines_[chapter] = lineNo;
    }
}

void Importer::readVerses(const std::string& file, std::string_view bytes) {
    inputFile_ = file;
    long lineNo = 0;
    for (const std::string& raw : rawLines(bytes)) {
        ++lineNo;
        if (!isValidUtf8(raw)) {
            problem(file, lineNo, "geçersiz UTF-8; girdi UTF-8 olmalı");
            continue;
        }
        const std::u16string line = fromUtf8(raw);
        if (skipped(line))
            continue;
        const size_t bar1 = line.find(u'|');
        const size_t bar2 = bar1 == std::u16string::npos ? bar1 : line.find(u'|', bar1 + 1);
        if (bar2 == std::u16string::npos) {
            problem(file, lineNo, "satır sure|ayet|metin biçiminde değil");
            continue;
        }
        const auto n = number(std::u16string_view(line).substr(0, bar1));
        const auto k = number(std::u16string_view(line).substr(bar1 + 1, bar2 - bar1 - 1));
        if (!n || !k) {
            problem(file, lineNo,
                    std::string(!n ? "sure" : "ayet") +
                        " numarası bir sayı değil; satır sure|ayet|metin biçiminde olmalı");
            continue;
        }
        if (*n < 1 || *n > kChapters) {
            problem(file, lineNo,
                    "sure numarası 1 ile 114 arasında olmalı: " + narrow(decimalText(*n)));
            continue;
        }
        const std::u16string text = line.substr(bar2 + 1);
        const std::string where = "sure " + narrow(decimalText(*n)) + ", ayet ";
        Chapter& c = chapters_[*n];
        if (c.firstLine == 0)
            c.firstLine = lineNo;
        if (*k > kMaxVerse) {
            problem(file, lineNo,
                    where + narrow(decimalText(*k)) + ": ayet numarası çok büyük (en çok " +
                        narrow(decimalText(kMaxVerse)) + ")");
            continue;
        }
        if (*k == 0) {
            if (!c.verseLines.empty())
                problem(file, lineNo, where + "0: önsöz satırı ayetlerden önce gelmeli");
            else if (c.prefaces.size() == 2)
                problem(file, lineNo, where + "0: bir surenin en çok iki önsöz satırı olur");
            else if (fits(file, lineNo, text))
                c.prefaces.push_back(text.empty() ? kPlaceholder : text);
            continue;
        }
        const std::string verse = where + narrow(decimalText(*k));
        if (auto seen = c.verseLines.find(*k); seen != c.verseLines.end()) {
            problem(file, lineNo,
                    verse + ": bu ayet ikinci kez geçiyor (ilki " +
                        narrow(decimalText(seen->second)) + ". satırda)");
            continue;
        }
        c.verseLines[*k] = lineNo;
        if (*k < c.lastVerse) {
            problem(file, lineNo,
                    verse + ": ayetler sırasız (önceki ayet " + narrow(decimalText(c.lastVerse)) +
                        ")");
            continue;
        }
        if (*k > c.lastVerse + 1) {
            const long from = c.lastVerse + 1, to = *k - 1;
            problem(file, lineNo,
                    verse + ": eksik ayet " + narrow(decimalText(from)) +
                        (to > from ? "-" + narrow(decimalText(to)) : ""));
            c.lastVerse = *k;
            continue;
        }
        c.lastVerse = *k;
        if (fits(file, lineNo, text))
            c.verses.push_back(decimalText(*k) + u". " + text);
    }
}

std::u16string Importer::titleOf(int n) const {
    auto it = names_.find(n);
    return decimalText(n) + u". " + (it == names_.end() ? std::u16string(u"Sure") : it->second);
}

std::string Importer::encode(const std::vector<std::u16string>& lines) const {
    std::string bytes;
    for (const auto& line : lines)
        bytes += (utf8_ ? toUtf8(line) : encodeWindows1254(line)) + "\r\n";
    return bytes;
}

std::vector<std::pair<std::string, std::string>> Importer::build() {
    if (!problems_.empty())
        return {};
    if (verseCount() == 0 && chapterCount() == 0) {
        problem(inputFile_, 0, "girdide hiç ayet yok");
        return {};
    }
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::u16string> index;
    // A file is written only if the reader gives back exactly its lines.
    auto add = [&](const std::string& name, const std::vector<std::u16string>& lines,
                   const std::string& file, long line) {
        std::string bytes = encode(lines);
        if (bytes.size() > SharedReader::kMaxFileBytes) {
            problem(file, line,
                    name + " çok büyük olur (" + std::to_string(bytes.size()) +
                        " bayt; okuyucu en çok " + std::to_string(SharedReader::kMaxFileBytes) +
                        " bayt okur)");
        } else if (splitLines(decodeDataFile(bytes)) != lines) {
            // Only Windows-1254 bytes that happen to be well-formed UTF-8 come here.
            problem(file, line,
                    utf8_ ? name + " okuyucu tarafından aynen geri okunamıyor"
                          : name + " Windows-1254 yazılınca okuyucu onu UTF-8 sanar (metnin her "
                                   "özel harfi UTF-8'e benziyor); --utf8 ile yazın");
        }
        files.emplace_back(name, std::move(bytes));
    };
    for (int n = 1; n <= kChapters; ++n) {
        const Chapter& c = chapters_[n];
        std::vector<std::u16string> lines{titleOf(n)};
        for (size_t i = 0; i < 2; ++i)
            lines.push_back(i < c.prefaces.size() ? c.prefaces[i] : kPlaceholder);
        lines.insert(lines.end(), c.verses.begin(), c.verses.end());
        if (c.firstLine > 0)
            index.push_back(lines.front());
        auto name = nameLines_.find(n);
        if (c.firstLine > 0)
            add(std::to_string(n) + ".dos", lines, inputFile_, c.firstLine);
        else
            add(std::to_string(n) + ".dos", lines, namesFile_,
                name == nameLines_.end() ? 0 : name->second);
    }
    add("data.dos", index, namesFile_.empty() ? inputFile_ : namesFile_, 0);
    if (!problems_.empty())
        return {};
    return files;
}

int Importer::chapterCount() const {
    int count = 0;
    for (int n = 1; n <= kChapters; ++n)
        count += chapters_[n].firstLine > 0;
    return count;
}

long Importer::verseCount() const {
    long count = 0;
    for (int n = 1; n <= kChapters; ++n)
        count += static_cast<long>(chapters_[n].verses.size());
    return count;
}

// --- Files.

std::optional<std::string> readWhole(const std::string& path, std::string& error) {
    // An input larger than all chapter files together cannot be imported anyway.
    const std::uintmax_t limit = SharedReader::kMaxFileBytes * kChapters;
    std::string bytes;
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            error = fs::exists(path, ec) ? "bir dosya değil" : "bulunamadı";
            return std::nullopt;
        }
        if (fs::file_size(path, ec) > limit) {
            error = "çok büyük";
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "okunamadı";
            return std::nullopt;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad()) {
            error = "okunamadı";
            return std::nullopt;
        }
    }
    if (bytes.size() > limit) {
        error = "çok büyük";
        return std::nullopt;
    }
    return bytes;
}

bool isDataFileName(const std::string& name) {
    if (!name.ends_with(".dos"))
        return false;
    const std::string stem = name.substr(0, name.size() - 4);
    return stem == "data" ||
           (!stem.empty() && stem.find_first_not_of("0123456789") == std::string::npos);
}

// Writes bytes under a temporary name in the folder, synced to disk; "" on success.
std::string writeTemporary(const fs::path& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::string e = std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return e;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return std::strerror(errno);
    return "";
}

int fail(const std::string& message) {
    std::cerr << "telvira-import: " << message << "\n";
    return 2;
}

// Every file goes to a temporary name first; only when all are written are they renamed,
// the index last, so a reader never finds an index that names a half-written chapter.
int writeFolder(const fs::path& folder,
                const std::vector<std::pair<std::string, std::string>>& files) {
    std::error_code ec;
    const bool created = !fs::exists(folder, ec);
    if (created && !fs::create_directories(folder, ec))
        return fail("klasör oluşturulamadı: " + folder.string() + ": " + ec.message());
    const std::string prefix = ".telvira-import-" + std::to_string(::getpid()) + "-";
    std::vector<fs::path> temporaries;
    auto cleanUp = [&] {
        for (const auto& t : temporaries)
            fs::remove(t, ec);
        if (created)
            fs::remove(folder, ec); // only if still empty
    };
    for (const auto& [name, bytes] : files) {
        fs::path temporary = folder / (prefix + name);
        std::string error = writeTemporary(temporary, bytes);
        if (!error.empty()) {
            fs::remove(temporary, ec);
            cleanUp();
            return fail("yazılamadı: " + (folder / name).string() + ": " + error +
                        "; hiçbir dosya yazılmadı");
        }
        temporaries.push_back(std::move(temporary));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        fs::rename(temporaries[i], folder / files[i].first, ec);
        if (ec) {
            std::vector<fs::path> rest(temporaries.begin() + static_cast<long>(i),
                                       temporaries.end());
            temporaries = rest;
            cleanUp();
            return fail("yazılamadı: " + (folder / files[i].first).string() + ": " + ec.message());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string input, namesPath;
    fs::path folder;
    bool utf8 = false, force = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << "telvira " TELVIRA_VERSION "\n";
            return 0;
        }
        if (a == "--utf8") {
            utf8 = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--names") {
            if (i + 1 == argc) {
                std::cerr << "telvira-import: --names bir dosya adı ister\n\n" << kUsage;
                return 2;
            }
            namesPath = argv[++i];
        } else if (a == "--") {
            positional.insert(positional.end(), argv + i + 1, argv + argc);
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "telvira-import: bilinmeyen seçenek: " << a << "\n\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) {
        std::cerr << "telvira-import: bir girdi dosyası ve bir klasör verilmeli\n\n" << kUsage;
        return 2;
    }
    input = positional[0];
    folder = positional[1];

    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return fail("klasör değil: " + folder.string());
    if (!force && fs::is_directory(folder, ec)) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (isDataFileName(entry.path().filename().string()))
                return fail("klasörde veri dosyaları var: " + folder.string() +
                            "; üzerine yazmak için --force verin");
        }
    }

    Importer importer(utf8);
    std::string error;
    if (!namesPath.empty()) {
        auto names = readWhole(namesPath, error);
        if (!names)
            return fail("ad dosyası " + error + ": " + namesPath);
        importer.readNames(namesPath, *names);
    }
    const std::string inputName = input == "-" ? "standart girdi" : input;
    auto bytes = readWhole(input, error);
    if (!bytes)
        return fail(input == "-" ? "standart girdi " + error
                                 : "girdi dosyası " + error + ": " + input);
    importer.readVerses(inputName, *bytes);
    const auto files = importer.build();
    if (files.empty()) {
        const auto& problems = importer.problems();
        for (size_t i = 0; i < problems.size() && i < kMaxMessages; ++i) {
            const Problem& p = problems[i];
            std::cerr << "telvira-import: " << p.file;
            if (p.line > 0)
                std::cerr << ":" << p.line;
            std::cerr << ": " << p.message << "\n";
        }
        if (problems.size() > kMaxMessages)
            std::cerr << "telvira-import: ... ve " << problems.size() - kMaxMessages
                      << " hata daha\n";
        std::cerr << "telvira-import: " << problems.size() << " hata; hiçbir dosya yazılmadı.\n";
        return 1;
    }
    if (int status = writeFolder(folder, files); status != 0)
        return status;
    std::cout << importer.chapterCount() << " sure, " << importer.verseCount()
              << " ayet yazıldı: " << folder.string() << " (" << (utf8 ? "UTF-8" : "Windows-1254")
              << ")\n";
    return 0;
}
