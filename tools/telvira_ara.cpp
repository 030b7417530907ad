// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara: the reader's search from the command line, on the same core code path.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/events/EventTable.h"
#include "core/form/CommandLine.h"
#include "core/form/Options.h"
#include "core/form/Texts.h"
#include "core/search/SearchButton.h"
#include "core/search/VerseSearch.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"
#include "core/text/FreedMemory.h"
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

const OptionTable& araOptions() {
    static const OptionTable table{
        {{"--data", "KLASÖR", "veri klasörü (varsayılan: aşağıdaki yerlerde aranır)",
          "--data seçeneğine bir klasör verilmeli"},
         {"--chapter", "N", "yalnız N numaralı surede ara (varsayılan: bütün sureler)",
          "--chapter seçeneğine bir sure numarası verilmeli"},
         {"--null", "",
          "her bulunan satırın sonuna satır sonu yerine NUL baytı yazar; bir\n"
          "satırın içinde tek başına duran LF satırı bitirmez, sıradan bir\n"
          "karakterdir, böyle satırlar NUL ile ayrılınca birbirine karışmaz"}}};
    return table;
}

std::string usage() {
    return "Kullanım: telvira-ara [--data KLASÖR] [--chapter N] [--null] KELİME\n"
           "\n"
           "Sure dosyalarında KELİME'yi arar; her bulunan satırı ayrı bir satıra yazar,\n"
           "bulunan kayıt sayısını hata çıktısına yazar.\n"
           "\n" +
           optionHelp(araOptions()) +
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
           "Çıkış durumu: 0 kayıt bulundu, 1 kayıt bulunamadı, 2 hata ya da eksik arama: bir sure\n"
           "dosyası okunamadı, satır sınırını (32767) aştı ya da sonuç listesi doldu; o zaman da\n"
           "bulunan kayıtlar yazılır ve ne eksik kaldığı hata çıktısında söylenir.\n";
}

struct Options {
    std::optional<std::filesystem::path> data; // --data; else the usual places
    std::filesystem::path programFolder;
    std::string chapter; // empty: all chapters
    std::string word;
    bool null = false;
};

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// Fills options from the command line; a value means: end now with this exit status.
std::optional<int> parseCommandLine(int argc, char** argv, Options& o) {
    const ParsedOptions p = parseOptions(araOptions(), argc, argv);
    if (!p.error.empty()) {
        say("telvira-ara: " + p.error + "\n" + usage());
        return kUsageExitStatus;
    }
    if (p.help) {
        std::fputs((usage() + ("\n" + dataFolderHelp())).c_str(), stdout);
        return 0;
    }
    if (p.version) {
        std::fputs((versionText() + "\n").c_str(), stdout);
        return 0;
    }
    if (p.words.size() != 1) {
        say((p.words.empty() ? "" : "telvira-ara: tek bir kelime verilmeli\n") + usage());
        return kUsageExitStatus;
    }
    o.programFolder = programFolder(argv[0]);
    if (auto data = p.value("--data"))
        o.data = *data;
    o.chapter = p.value("--chapter").value_or("");
    o.null = p.has("--null");
    o.word = p.words[0];
    return std::nullopt;
}

int fail(std::u16string_view message) {
    say("telvira-ara: " + toUtf8(message) + "\n");
    return 2;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Prints the hits as the search finds them, as UTF-8, each ended by a line feed or, with
// --null, a NUL byte, in large pieces. It takes as many hits as the window's hit list holds.
class PrintedHits : public HitConsumer {
public:
    explicit PrintedHits(char end) : end_(end), buffer_(1 << 16, '\0') {}

    bool take(const SearchHit& hit) override {
        if (taken_ >= LineList::kMaxEntries)
            return false;
        ++taken_;
        if (hit.withTitle)
            print(hit.title, hit.line);
        else
            put(hit.line);
        end();
        return true;
    }
    // False once a write has failed.
    bool flush() {
        ok_ = ok_ && writeAll(STDOUT_FILENO, std::string_view(buffer_).substr(0, used_));
        used_ = 0;
        return ok_;
    }

private:
    // Units encoded at a time: a hit of megabytes goes out through the same buffer.
    static constexpr size_t kPiece = 1 << 14;

    void print(std::u16string_view title, std::u16string_view line) {
        // A chapter's hits come one after another: its title is encoded once for all of them.
        if (title != title_) {
            title_.assign(title);
            titleBytes_ = toUtf8(title_);
            titleBytes_ += " - ";
        }
        if (used_ + titleBytes_.size() > buffer_.size())
            flush();
        if (titleBytes_.size() > buffer_.size()) {
            put(title);
            put(u" - ");
        } else {
            titleBytes_.copy(buffer_.data() + used_, titleBytes_.size());
            used_ += titleBytes_.size();
        }
        put(line);
    }

    void end() {
        if (used_ + 1 > buffer_.size())
            flush();
        buffer_[used_++] = end_;
    }
    void put(std::u16string_view text) {
        while (!text.empty()) {
            size_t n = std::min(text.size(), kPiece);
            if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
                --n; // a pair goes out whole
            if (used_ + utf8Room(n) > buffer_.size())
                flush();
            used_ = static_cast<size_t>(writeUtf8(text.substr(0, n), buffer_.data() + used_) -
                                        buffer_.data());
            text.remove_prefix(n);
        }
    }

    char end_;
    std::u16string title_; // the last hit's title, and its bytes with " - "
    std::string titleBytes_ = " - ";
    std::string buffer_;
    size_t used_ = 0;
    int taken_ = 0;
    bool ok_ = true;
};

int search(const Options& o) {
    const auto places = dataFolderPlaces(o.data, o.programFolder, DataFolderEnvironment::current());
    const auto found = firstFolder(places);
    if (found.empty())
        return fail(missingDataFolderReport(places).caption);
    QuietPlatform platform(found);
    MainForm form(platform);
    EventTable events(form);
    form.initialize(u"");
    // The index alone: the window would show the first chapter, which a search does not need
    // and whose text would count in this program's memory.
    const IndexReport index = form.readIndex();
    if (!index.usable())
        return fail(index.status.caption);
    // An index cut at the list limit leaves the chapters after it out of the chapter choice;
    // the all-chapters search does not read the index.
    if (index.problem == IndexReport::Problem::TooLong)
        fail(index.status.caption);

    int16_t scope = 0;
    if (!o.chapter.empty()) {
        double wanted = leadingNumber(fromUtf8(o.chapter));
        scope = -1;
        for (int16_t i = 1; i < form.scopeSelector.count(); ++i) {
            if (leadingNumber(form.scopeSelector.item(i)) == wanted) {
                scope = i;
                break;
            }
        }
        if (scope < 0)
            return fail(u"Sure listede yok: " + fromUtf8(o.chapter));
    }
    form.chooseScope(scope);

    const std::u16string kelime = fromUtf8(o.word);
    if (kelime.empty() || kelime == u" ")
        return fail(u"Aranacak kelime boş.");
    const WildcardPattern pattern = WildcardPattern::forSearchWord(kelime);
    if (!pattern.valid())
        return fail(texts::kBadPattern);

    // The search button's own search; the hits go straight out, not into a pane.
    form.setStopRequest(std::u16string(texts::kRequestSearch));
    PrintedHits printed(o.null ? '\0' : '\n');
    const SearchReport report = events.verseSearch().search(pattern, printed);
    if (!printed.flush())
        return fail(u"Çıktı yazılamadı.");
    say(toUtf8(searchResultText(report)) + "\n");

    int status = report.hits > 0 ? 0 : 1;
    if (report.unreadable > 0 || report.tooLarge > 0 || report.truncated > 0 || report.hitListFull)
        status = 2; // the search could not cover all that was asked
    // Everything is said: the end of the process frees the lists at once, where their
    // destructors would free them line by line.
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (std::optional<int> status = parseCommandLine(argc, argv, options))
        return *status;
    keepFreedMemoryBetweenFiles();
    return search(options);
}
