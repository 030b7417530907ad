// telvira-ara: the reader's search from the command line, on the same core code path.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "core/events/EventTable.h"
#include "core/form/CommandLine.h"
#include "core/form/Texts.h"
#include "core/search/VerseSearch.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"
#include "core/text/Utf.h"

namespace {

using namespace telvira;

class QuietPlatform : public Platform {
public:
    explicit QuietPlatform(std::filesystem::path data) : data_(std::move(data)) {}
    void yield() override {}
    void endProgram() override {}
    bool openAddress(const std::u16string&) override { return false; }
    void sendCtrlHome() override {}
    std::filesystem::path programFolder() const override { return data_.parent_path(); }
    std::filesystem::path dataFolder() const override { return data_; }

private:
    std::filesystem::path data_;
};

std::filesystem::path programFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

const char* kUsage =
    "Kullanım: telvira-ara [--data KLASÖR] [--chapter N] KELİME\n"
    "\n"
    "Sure dosyalarında KELİME'yi arar; her bulunan satırı ayrı bir satıra yazar,\n"
    "bulunan kayıt sayısını hata çıktısına yazar.\n"
    "\n"
    "  --data KLASÖR  veri klasörü (varsayılan: aşağıdaki yerlerde aranır)\n"
    "  --chapter N    yalnız N numaralı surede ara (varsayılan: bütün sureler)\n"
    "  --help         bu yardımı gösterir\n"
    "  --version      sürümü gösterir\n"
    "\n"
    "Arama kalıbı (büyük/küçük harf ayrımı yoktur; kelime satırın herhangi bir yerinde\n"
    "geçebilir):\n"
    "  *        herhangi sayıda karakter (hiç karakter de olabilir)\n"
    "  ?        tek bir karakter\n"
    "  #        tek bir rakam (0-9)\n"
    "  [liste]  listedeki tek bir karakter; [a-e] gibi aralıklar yazılabilir\n"
    "  [!liste] listede olmayan tek bir karakter\n"
    "  Bu işaretlerin kendisini aramak için köşeli ayraç kullanın: [*] [?] [#] [[]\n"
    "\n"
    "Çıkış durumu: 0 kayıt bulundu, 1 kayıt bulunamadı, 2 hata.\n";

int fail(const std::u16string& message) {
    std::cerr << "telvira-ara: " << toUtf8(message) << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> data;
    std::string chapter;
    std::string word;
    bool haveWord = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << "\n" << dataFolderHelp();
            return 0;
        }
        if (a == "--version") {
            std::cout << versionText() << "\n";
            return 0;
        }
        if ((a == "--data" || a == "--chapter") && i + 1 < argc) {
            if (a == "--data")
                data = argv[++i];
            else
                chapter = argv[++i];
            continue;
        }
        if (a == "--" && i + 1 < argc) {
            a = argv[++i];
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::cerr << "telvira-ara: bilinmeyen seçenek: " << a << "\n" << kUsage;
            return 2;
        }
        if (haveWord) {
            std::cerr << "telvira-ara: tek bir kelime verilmeli\n" << kUsage;
            return 2;
        }
        word = a;
        haveWord = true;
    }
    if (!haveWord) {
        std::cerr << kUsage;
        return 2;
    }

    const auto places =
        dataFolderPlaces(data, programFolder(argv[0]), DataFolderEnvironment::current());
    const auto found = firstFolder(places);
    if (found.empty())
        return fail(missingDataFolderReport(places).caption);
    QuietPlatform platform(found);
    MainForm form(platform);
    EventTable events(form);
    form.initialize(u"");
    form.activate();
    if (form.scopeSelector.count() == 0)
        return fail(form.statusLine.caption());

    int16_t scope = 0;
    if (!chapter.empty()) {
        double wanted = leadingNumber(fromUtf8(chapter));
        scope = -1;
        for (int16_t i = 1; i < form.scopeSelector.count(); ++i) {
            if (leadingNumber(form.scopeSelector.item(i)) == wanted) {
                scope = i;
                break;
            }
        }
        if (scope < 0)
            return fail(u"Sure listede yok: " + fromUtf8(chapter));
    }
    form.chooseScope(scope);

    std::u16string kelime = fromUtf8(word);
    if (kelime.empty() || kelime == u" ")
        return fail(u"Aranacak kelime boş.");
    form.typeSearchWord(kelime);
    form.click(form.searchButton);
    if (form.statusLine.caption() == texts::kBadPattern)
        return fail(form.statusLine.caption());

    const LineList& hits = form.lineLists().hits();
    std::string out;
    for (const auto& hit : hits.entries()) {
        out += toUtf8(hit);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::cerr << toUtf8(form.statusLine.caption()) << "\n";

    const SearchReport& report = events.verseSearch().lastReport();
    if (report.unreadable > 0 || report.truncated > 0)
        return 2;
    return hits.count() > 0 ? 0 : 1;
}
