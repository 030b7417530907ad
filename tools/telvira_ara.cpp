// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara: the reader's search from the command line, on the same core code path.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/events/EventTable.h"
#include "core/form/CommandLine.h"
#include "core/form/Options.h"
#include "core/search/MatchHighlighter.h"
#include "core/search/SearchButton.h"
#include "core/search/VerseSearch.h"
#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"
#include "core/text/FreedMemory.h"
#include "core/text/Texts.h"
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

const char kColourValues[] = "--color seçeneğine auto, always ya da never verilmeli";

const OptionTable& araOptions() {
    static const OptionTable table{
        {{"--data", "KLASÖR", "veri klasörü (varsayılan: aşağıdaki yerlerde aranır)",
          "--data seçeneğine bir klasör verilmeli"},
         {"--chapter", "N", "yalnız N numaralı surede ara (varsayılan: bütün sureler)",
          "--chapter seçeneğine bir sure numarası verilmeli"},
         lenientOption(),
         {"--count", "",
          "bulunan satırlar yerine her surede kaç kayıt bulunduğunu\n"
          "(\"N. Ad: k\", hiç bulunmayan sureler de) ve en sonda toplamı yazar"},
         {"--color", "ZAMAN",
          "bulunan kelimeyi kırmızı yazar: always her zaman, auto yalnız\n"
          "çıktı uçbirimse, never hiçbir zaman (varsayılan: never)",
          kColourValues},
         {"--null", "",
          "her bulunan satırın sonuna satır sonu yerine NUL baytı yazar; bir\n"
          "satırın içinde tek başına duran LF satırı bitirmez, sıradan bir\n"
          "karakterdir, böyle satırlar NUL ile ayrılınca birbirine karışmaz"}},
        false,
        false,
        "seçeneklerin sonu: ardından gelen kelime çizgiyle başlasa da aranır",
        true};
    return table;
}

std::string usage() {
    return "Kullanım: telvira-ara [--data KLASÖR] [--chapter N] [--lenient] [--count]\n"
           "                   [--color=ZAMAN] [--null] KELİME\n"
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
           "Çıkış durumu: 0: en az bir kayıt bulundu; 1: hiç kayıt bulunamadı; 2: hata ya\n"
           "da eksik arama: bir sure dosyası okunamadı ya da satır sınırını (32767) aştı;\n"
           "o zaman da bulunan kayıtlar yazılır ve neyin eksik kaldığı hata çıktısında\n"
           "söylenir.\n";
}

struct Options {
    std::optional<std::filesystem::path> data; // --data; else the usual places
    std::filesystem::path programFolder;
    std::string chapter; // empty: all chapters
    std::string word;
    bool lenient = false;
    bool count = false;
    bool colour = false;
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
    o.lenient = p.has(lenientOption().name);
    o.count = p.has("--count");
    const std::string when = p.value("--color").value_or("never");
    if (when != "auto" && when != "always" && when != "never") {
        say(std::string("telvira-ara: ") + kColourValues + "\n");
        return kUsageExitStatus;
    }
    o.colour = when == "always" || (when == "auto" && ::isatty(STDOUT_FILENO));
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

// The window's highlighter run over one hit at a time in the form's pane, which no window
// shows here: the red runs are exactly those the window would colour in that hit.
class HitColouring {
public:
    HitColouring(MainForm& form, MatchHighlighter& highlighter)
        : f_(form), highlighter_(highlighter) {}

    // The coloured runs of text, as [start, end) pairs in ascending order, overlaps merged.
    const std::vector<std::pair<size_t, size_t>>& runs(std::u16string_view text) {
        f_.pane.setText(std::u16string(text));
        highlighter_.colourMatches(1);
        runs_.clear();
        for (const ColourSpan& span : f_.pane.spans()) {
            if (span.colour != ReadingPane::kRed || span.length == 0)
                continue;
            if (!runs_.empty() && span.start <= runs_.back().second)
                runs_.back().second = std::max(runs_.back().second, span.start + span.length);
            else
                runs_.emplace_back(span.start, span.start + span.length);
        }
        return runs_;
    }

private:
    MainForm& f_;
    MatchHighlighter& highlighter_;
    std::vector<std::pair<size_t, size_t>> runs_;
};

// Prints the hits as the search finds them, as UTF-8, each ended by a line feed or, with
// --null, a NUL byte, in large pieces; with a colouring, the matched words in grep's red.
class PrintedHits : public HitConsumer {
public:
    PrintedHits(char end, HitColouring* colouring)
        : end_(end), colouring_(colouring), buffer_(1 << 16, '\0') {}

    bool take(const SearchHit& hit) override {
        if (colouring_)
            printColoured(hit);
        else if (hit.withTitle)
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

    // The hit as the window's pane holds it, title and all, so the red falls where it does
    // there.
    void printColoured(const SearchHit& hit) {
        record_.clear();
        if (hit.withTitle)
            record_.append(hit.title).append(u" - ");
        record_.append(hit.line);
        const std::u16string_view text = record_;
        size_t at = 0;
        for (const auto& [start, stop] : colouring_->runs(text)) {
            put(text.substr(at, start - at));
            putBytes("\033[01;31m\033[K");
            put(text.substr(start, stop - start));
            putBytes("\033[m\033[K");
            at = stop;
        }
        put(text.substr(at));
    }

    void putBytes(std::string_view bytes) {
        if (used_ + bytes.size() > buffer_.size())
            flush();
        bytes.copy(buffer_.data() + used_, bytes.size());
        used_ += bytes.size();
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
    HitColouring* colouring_;
    std::u16string record_; // with a colouring: the hit as the pane would hold it
    std::u16string title_;  // the last hit's title, and its bytes with " - "
    std::string titleBytes_ = " - ";
    std::string buffer_;
    size_t used_ = 0;
    bool ok_ = true;
};

// --count: the hits of each chapter file, counted, not printed.
class CountedHits : public HitConsumer {
public:
    bool take(const SearchHit& hit) override {
        ++perFile_[hit.file];
        return true;
    }
    int hits(int file) const {
        const auto it = perFile_.find(file);
        return it == perFile_.end() ? 0 : it->second;
    }

private:
    std::map<int, int> perFile_;
};

bool listed(const std::vector<std::u16string>& stems, const std::u16string& stem) {
    return std::find(stems.begin(), stems.end(), stem) != stems.end();
}

// grep -c over files: a line for every chapter searched, none hit included, then the total.
// The chapter is named by its index line; a file the index does not list, by its number.
std::string countLines(const MainForm& form, const CountedHits& counted, const SearchReport& report,
                       int16_t scope) {
    std::string out;
    auto line = [&](int file, std::u16string_view name) {
        const std::u16string stem = decimalText(file);
        if (listed(report.unreadableChapters, stem) || listed(report.tooLargeChapters, stem))
            return; // said on standard error
        out += toUtf8(name) + ": " + std::to_string(counted.hits(file)) + "\n";
    };
    if (scope > 0) {
        const std::u16string& entry = form.scopeSelector.item(scope);
        line(static_cast<int>(leadingNumber(entry)), entry);
    } else {
        for (int file = 1; file <= VerseSearch::kChapters; ++file) {
            std::u16string name = decimalText(file) + u".";
            for (int16_t i = 0; i < form.chapterSelector.count(); ++i)
                if (chapterStem(form.chapterSelector.item(i)) == decimalText(file)) {
                    name = form.chapterSelector.item(i);
                    break;
                }
            line(file, name);
        }
    }
    return out + "Toplam: " + std::to_string(report.hits) + "\n";
}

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

    const std::u16string word = fromUtf8(o.word);
    if (word.empty() || word == u" ")
        return fail(u"Aranacak kelime boş.");
    const Letters letters = o.lenient ? Letters::Lenient : Letters::Exact;
    const WildcardPattern pattern = WildcardPattern::forSearchWord(word, letters);
    if (!pattern.valid())
        return fail(texts::kBadPattern);

    // The search button's own search; the hits go straight out, not into a pane.
    form.setStopRequest(std::u16string(texts::kRequestSearch));
    SearchReport report;
    if (o.count) {
        CountedHits counted;
        report = events.verseSearch().search(pattern, counted);
        if (!writeAll(STDOUT_FILENO, countLines(form, counted, report, scope)))
            return fail(u"Çıktı yazılamadı.");
    } else {
        std::optional<HitColouring> colouring;
        if (o.colour) {
            form.typeSearchWord(word);
            events.highlighter().setLetters(letters);
            colouring.emplace(form, events.highlighter());
        }
        PrintedHits printed(o.null ? '\0' : '\n', colouring ? &*colouring : nullptr);
        report = events.verseSearch().search(pattern, printed);
        if (!printed.flush())
            return fail(u"Çıktı yazılamadı.");
    }
    say(toUtf8(searchResultText(report, letters)) + "\n");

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
