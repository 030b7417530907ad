// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-import: makes a data folder from a plain verse list of chapter|verse|text lines.
// The reading and writing are the core's (core/import); here are the options and the messages.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/engine/Installed.h"
#include "core/form/Options.h"
#include "core/import/FolderWriter.h"
#include "core/import/Importer.h"
#include "core/import/SystemError.h"
#include "core/text/Utf.h"

namespace {

using namespace telvira::import;
namespace fs = std::filesystem;

constexpr size_t kMaxMessages = 20;

const telvira::OptionTable kOptions{
    {{"--names", "ADLAR",
      "sure adları: her satırı numara|ad (1|Açılış) ya da\n"
      "numara|ad|başlık; başlık, surenin başlık satırı olur (yoksa\n"
      "\"numara. ad\"); verilmeyen sureler \"n. Sure\" adını alır",
      "--names bir dosya adı ister"},
     {"--utf8", "", "dosyaları UTF-8 yazar (Windows-1254'te olmayan harfler için)"},
     {"--force", "", "veri dosyaları bulunan bir klasörün üzerine yazar"},
     {"--name", "AD",
      "KLASÖR yerine ~/.local/share/telvira/ceviriler/AD klasörüne\n"
      "yazar ($XDG_DATA_HOME'a göre): çeviri, okuyucuda AD adıyla çıkar",
      "--name bir çeviri adı ister"}},
    /*optionsFirst=*/false,
    /*singleDashOptions=*/true};

std::string usage() {
    return "Kullanım: telvira-import [--names ADLAR] [--utf8] [--force] GİRDİ KLASÖR\n"
           "       telvira-import [--names ADLAR] [--utf8] [--force] --name AD GİRDİ\n"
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
           "girdide olmayan sureler başlıktan ibaret kalır ve hata çıktısında adlandırılır.\n"
           "Dosyalar Windows-1254, satır sonları CR LF olur. Klasör bütünüyle yenisiyle\n"
           "değiştirilir: kesilen bir aktarım eskisini bozmaz, sonraki çalıştırma artıklarını\n"
           "temizler. İçinde veri dosyası olmayan bir şey bulunan klasörün yerine yazılmaz.\n"
           "\n" +
           telvira::optionHelp(kOptions) +
           "\n"
           "Girdide bir hata varsa hiçbir dosya yazılmaz; hatalar satır numaralarıyla\n"
           "hata çıktısına yazılır. Windows-1254 bir girdiyi önce UTF-8'e çevirin:\n"
           "  iconv -f WINDOWS-1254 -t UTF-8 GİRDİ > GİRDİ-utf8.txt\n"
           "Girdi geldikçe okunur: en çok 1824 MiB, bir satırı en çok 16 MiB olabilir.\n"
           "\n"
           "Çıkış durumu: 0: veri klasörü yazıldı; 1: girdide hata bulundu, hiçbir dosya\n"
           "yazılmadı; 2: kullanım, dosya ya da bellek hatası, hiçbir dosya yazılmadı.\n";
}

struct Options {
    std::string input, names;
    fs::path folder;
    bool utf8 = false, force = false;
};

// The folder of a translation named on the command line, under the user's data folder, with
// the folders above it made; empty with the reason when there is none.
fs::path namedTranslationFolder(const std::string& name, std::string& refusal) {
    const fs::path folder = telvira::userTranslationFolder(
        telvira::fromUtf8(name), telvira::DataFolderEnvironment::current());
    if (folder.empty()) {
        refusal = "--name bir klasör adı olmalı (/ içermeyen) ve HOME ya da XDG_DATA_HOME "
                  "tanımlı olmalı: " +
                  name;
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    if (ec) {
        refusal = "klasör yapılamadı: " + folder.parent_path().string() + " (" +
                  systemErrorText(ec.value()) + ")";
        return {};
    }
    return folder;
}

// The command line; an exit status instead when the run ends here (help, version, misuse).
std::optional<Options> parseArguments(int argc, char** argv, int& status) {
    const telvira::ParsedOptions p = telvira::parseOptions(kOptions, argc, argv);
    auto usageError = [&](const std::string& message) {
        std::cerr << "telvira-import: " << message << "\n\n" << usage();
        status = telvira::kUsageExitStatus;
        return std::nullopt;
    };
    if (!p.error.empty())
        return usageError(p.error);
    if (p.help || p.version) {
        std::cout << (p.help ? usage() : std::string("telvira " TELVIRA_VERSION "\n"));
        status = 0;
        return std::nullopt;
    }
    const auto name = p.value("--name");
    if (p.words.size() != (name ? 1u : 2u))
        return usageError(name ? "--name ile yalnız bir girdi dosyası verilmeli"
                               : "bir girdi dosyası ve bir klasör verilmeli");
    Options o;
    o.input = p.words[0];
    if (name) {
        std::string refusal;
        o.folder = namedTranslationFolder(*name, refusal);
        if (o.folder.empty())
            return usageError(refusal);
    } else {
        o.folder = p.words[1];
    }
    o.names = p.value("--names").value_or("");
    o.utf8 = p.has("--utf8");
    o.force = p.has("--force");
    return o;
}

int fail(const std::string& message) {
    std::cerr << "telvira-import: " << message << "\n";
    return 2;
}

// Reads one input into the importer; false after saying why it could not.
bool readInput(Importer& importer, const std::string& path, InputKind kind) {
    const bool standardInput = path == "-";
    const std::string what = kind == InputKind::Names ? "ad dosyası " : "girdi dosyası ";
    auto failed = [&](const std::string& cause) {
        fail(standardInput ? "standart girdi " + cause : what + cause + ": " + path);
        return false;
    };
    int fd = 0;
    if (!standardInput) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return failed(errno == ENOENT ? "bulunamadı" : "okunamadı: " + systemErrorText(errno));
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return failed("bir dosya değil");
        }
    }
    std::string error;
    const bool ok = importer.read(
        [fd](char* buffer, size_t room) {
            for (;;) {
                const ssize_t n = ::read(fd, buffer, room);
                if (n >= 0 || errno != EINTR)
                    return static_cast<long>(n);
            }
        },
        standardInput ? "standart girdi" : path, kind, error);
    if (!standardInput)
        ::close(fd);
    return ok || failed(error);
}

void reportProblems(const Importer& importer, const Options& o) {
    const auto& problems = importer.problems();
    for (size_t i = 0; i < problems.size() && i < kMaxMessages; ++i) {
        const Problem& p = problems[i];
        std::cerr << "telvira-import: " << p.file;
        if (p.line > 0)
            std::cerr << ":" << p.line;
        std::cerr << ": " << p.message << "\n";
    }
    const size_t count = importer.problemCount();
    if (count > kMaxMessages)
        std::cerr << "telvira-import: ... ve " << count - kMaxMessages << " hata daha\n";
    const struct {
        InputKind kind;
        std::string path;
    } inputs[] = {{InputKind::Verses, o.input}, {InputKind::Names, o.names}};
    for (const auto& in : inputs) {
        if (!importer.hadInvalidUtf8(in.kind))
            continue;
        const bool standardInput = in.path == "-";
        const std::string from = standardInput ? "DOSYA" : in.path;
        std::cerr << "telvira-import: " << (standardInput ? "standart girdi" : in.path)
                  << " UTF-8 değil; Windows-1254 ise şöyle çevirin: iconv -f WINDOWS-1254 -t "
                     "UTF-8 "
                  << from << " > "
                  << fs::path(from)
                         .replace_filename(fs::path(from).stem().string() + "-utf8.txt")
                         .string()
                  << "\n";
    }
    std::cerr << "telvira-import: " << count << " hata; hiçbir dosya yazılmadı.\n";
}

int run(const Options& o) {
    if (std::string refusal = checkTarget(o.folder, o.force); !refusal.empty())
        return fail(refusal);
    Importer importer(o.utf8);
    if (!o.names.empty() && !readInput(importer, o.names, InputKind::Names))
        return 2;
    if (!readInput(importer, o.input, InputKind::Verses))
        return 2;
    if (!importer.check()) {
        reportProblems(importer, o);
        return 1;
    }
    WriteOptions options;
    options.force = o.force;
    const WriteResult written = writeDataFolder(
        o.folder, importer.fileCount(), [&importer](size_t i) { return importer.file(i); },
        options);
    for (const auto& warning : written.warnings)
        std::cerr << "telvira-import: " << warning << "\n";
    if (!written.ok)
        return fail(written.message);
    if (const std::string missing = importer.missingChapters(); !missing.empty())
        std::cerr << "telvira-import: Girdide olmayan sureler: " << missing << "\n";
    std::cout << importer.chapterCount() << " sure, " << importer.verseCount()
              << " ayet yazıldı: " << o.folder.string() << " ("
              << (o.utf8 ? "UTF-8" : "Windows-1254") << ")\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        int status = 0;
        const auto options = parseArguments(argc, argv, status);
        return options ? run(*options) : status;
    } catch (const std::bad_alloc&) {
        return fail("bellek yetmedi; hiçbir dosya yazılmadı");
    }
}
