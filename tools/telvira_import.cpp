// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-import: makes a data folder from a plain verse list of chapter|verse|text lines.
// The reading and writing are the core's (core/import); here are the options and the messages.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/engine/Installed.h"
#include "core/form/Options.h"
#include "core/import/FolderWriter.h"
#include "core/import/Importer.h"
#include "core/import/InputFile.h"
#include "core/text/SystemError.h"
#include "core/text/Utf.h"
#include "core/text/Utf8Output.h"

namespace {

using namespace telvira::import;
namespace fs = std::filesystem;

// Caps the warnings that say() prints, and is also handed to the importer's problem and warning
// reports, so changing it moves all three.
constexpr size_t kMaxMessages = 20;

// One table drives both parseOptions and the option section of usage(), so the parser and the help
// text cannot drift apart. parseArguments looks options up by these exact spellings; a renamed
// entry must be renamed there too.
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

// Goes to standard output for --help and to standard error after a misuse. The limits and exit
// statuses are written out by hand here, so a change to the 0, 1 and 2 that run() returns has to
// be repeated in this text.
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
           "temizler (yalnız kendi kullanıcısının, sürmekte olmayan aktarımların klasörlerini).\n"
           "İçinde veri dosyası olmayan bir şey bulunan klasörün yerine yazılmaz. Başka bir\n"
           "kullanıcının (root dışında) sembolik bağlantısı izlenmez.\n"
           "\n" +
           telvira::optionHelp(kOptions) +
           "\n"
           "Girdide bir hata varsa hiçbir dosya yazılmaz; hatalar satır numaralarıyla\n"
           "hata çıktısına yazılır. Windows-1254 bir girdiyi önce UTF-8'e çevirin:\n"
           "  iconv -f WINDOWS-1254 -t UTF-8 GİRDİ > GİRDİ-utf8.txt\n"
           "Girdi geldikçe okunur: en çok 1824 MiB, bir satırı en çok 16 MiB olabilir.\n"
           "Metni boş ya da kendi ayet numarasıyla başlayan ayetler uyarılır, yine yazılır.\n"
           "\n"
           "Çıkış durumu: 0: veri klasörü yazıldı; 1: girdide hata bulundu, hiçbir dosya\n"
           "yazılmadı; 2: kullanım, dosya ya da bellek hatası, hiçbir dosya yazılmadı.\n";
}

// What run() needs once the command line has been accepted. An empty names means that no names
// file was given; folder is already resolved, whether it came from --name or from the second word.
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
    // An empty path is the single sign of refusal, so the message has to name both possible
    // causes: the name itself and the environment.
    if (folder.empty()) {
        refusal = "--name bir klasör adı olmalı (/ içermeyen) ve HOME ya da XDG_DATA_HOME "
                  "tanımlı olmalı: " +
                  name;
        return {};
    }
    // Only the parent is made; the translation's own folder is left for writeDataFolder. The
    // error_code form turns a failure into a refusal instead of an exception, and a parent that
    // already exists is no error.
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    if (ec) {
        refusal = "klasör yapılamadı: " + folder.parent_path().string() + " (" +
                  telvira::systemErrorText(ec.value()) + ")";
        return {};
    }
    return folder;
}

// Returns the status so that callers can write return fail(...) and leave in one step.
int fail(const std::string& message) {
    std::cerr << "telvira-import: " << message << "\n";
    return 2;
}

// The command line; an exit status instead when the run ends here (help, version, misuse).
std::optional<Options> parseArguments(int argc, char** argv, int& status) {
    const telvira::ParsedOptions p = telvira::parseOptions(kOptions, argc, argv);
    // Sets the caller's status and yields nullopt, so each misuse below is one return statement.
    // Every path that returns nullopt must set status, since main exits with it.
    auto usageError = [&](const std::string& message) {
        std::cerr << "telvira-import: " << message << "\n\n" << usage();
        status = telvira::kUsageExitStatus;
        return std::nullopt;
    };
    // Checked before help and version: a parse error wins when both are present.
    if (!p.error.empty())
        return usageError(p.error);
    if (p.help || p.version) {
        status = telvira::writeStandardOutput(
            "telvira-import",
            p.help ? usage() : std::string("telvira-import " TELVIRA_VERSION "\n"));
        return std::nullopt;
    }
    const auto name = p.value("--name");
    // With --name the folder comes from the option, so one word is left, the input; without it
    // there are two, input and folder. Checking the count first also guarantees that p.words[0]
    // and p.words[1] exist below, and that a wrong count creates no directories.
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

// Says each line, up to kMaxMessages of them when they are warnings.
void say(const std::vector<std::string>& lines, bool warnings = false) {
    // With 25 warnings, 20 are printed and the closing line counts the other 5. Without the flag
    // shown equals the size, so that line never appears.
    const size_t shown = warnings ? std::min(lines.size(), kMaxMessages) : lines.size();
    for (size_t i = 0; i < shown; ++i)
        std::cerr << "telvira-import: " << lines[i] << "\n";
    if (shown < lines.size())
        std::cerr << "telvira-import: ... ve " << lines.size() - shown << " uyarı daha\n";
}

int run(const Options& o) {
    // Asked before any input is read, so an unacceptable target is refused at once.
    if (std::string refusal = checkTarget(o.folder, o.force); !refusal.empty())
        return fail(refusal);
    Importer importer(o.utf8);
    // Both files feed the same importer, names first, then verses; the kind tells it how to take
    // the lines.
    for (const auto& [path, kind] :
         {std::pair{o.names, InputKind::Names}, std::pair{o.input, InputKind::Verses}}) {
        if (path.empty())
            continue;
        if (std::string error = readInputFile(importer, path, kind); !error.empty())
            return fail(error);
    }
    // Runs after both inputs are in and before anything is written, which is what lets status 1
    // promise an untouched folder.
    if (!importer.check()) {
        say(problemReport(importer, o.input, o.names, kMaxMessages));
        return 1;
    }
    // Said before the writing starts, so these warnings appear even if the write then fails.
    say(warningReport(importer, kMaxMessages));
    WriteOptions options;
    options.force = o.force;
    // The writer asks for each file by index through the callback, which holds importer by
    // reference; importer must therefore outlive this call.
    const WriteResult written = writeDataFolder(
        o.folder, importer.fileCount(), [&importer](size_t i) { return importer.file(i); },
        options);
    // Comes before the test of ok, so the writer's warnings are seen on failure as well. The list
    // arrives uncapped, hence the true.
    say(written.warnings, true);
    if (!written.ok)
        return fail(written.message);
    // Chapters absent from the input are only named; the exit status stays 0.
    if (const std::string missing = importer.missingChapters(); !missing.empty())
        std::cerr << "telvira-import: Girdide olmayan sureler: " << missing << "\n";
    const std::string done = std::to_string(importer.chapterCount()) + " sure, " +
                             std::to_string(importer.verseCount()) +
                             " ayet yazıldı: " + written.target + " (" +
                             (o.utf8 ? "UTF-8" : "Windows-1254") + ")\n";
    // The folder is written either way; only the report is lost.
    if (!telvira::writeAll(STDOUT_FILENO, done))
        fail(telvira::outputFailure(errno));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Read only when parseArguments returns no options; otherwise run() decides the exit
        // status.
        int status = 0;
        const auto options = parseArguments(argc, argv, status);
        return options ? run(*options) : status;
    } catch (const std::bad_alloc&) {
        return fail("bellek yetmedi; hiçbir dosya yazılmadı");
    }
}
