// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the whole main window model: a fuzzed index, chapter files and search word, user input
// at the top level and inside the yields of the running loops. The program must end idle (no
// reader running, the search button reading "Ara", the selectors usable), and a clean search
// of all chapters must then give what a reading of the files written here gives
// (References.h): the same hits, pane, status line and colouring.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "References.h"
#include "core/events/EventTable.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"

using namespace telvira;
namespace fs = std::filesystem;

namespace {

// Yields run the input scripted for them; nothing leaves the process.
class FuzzPlatform : public Platform {
public:
    explicit FuzzPlatform(fs::path data) : data_(std::move(data)) {}
    void yield() override {
        ++yields;
        auto it = script.find(yields);
        if (it == script.end())
            return;
        auto actions = std::move(it->second);
        script.erase(it);
        for (auto& a : actions)
            a();
    }
    void endProgram() override { ++ends; }
    bool openAddress(const std::u16string&) override { return false; }
    void sendCtrlHome() override {}
    fs::path programFolder() const override { return data_.parent_path(); }
    fs::path dataFolder() const override { return data_; }

    std::map<int, std::vector<std::function<void()>>> script;
    int yields = 0;
    int ends = 0;

private:
    fs::path data_;
};

// One data folder per process, on a memory file system where there is one, removed at exit.
// Never destroyed, so that the exit handler can still use it.
const fs::path& dataFolder() {
    static const fs::path* folder = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* f = new fs::path(base / ("telvira-fuzz-" + std::to_string(getpid())) / "data");
        fs::create_directories(*f);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dataFolder().parent_path(), ec);
        });
        return f;
    }();
    return *folder;
}

void emptyFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder(), ec))
        fs::remove_all(entry.path(), ec);
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dataFolder() / name, std::ios::binary) << bytes;
}

// Bytes of a data file: mostly from a small alphabet, so that lines and words meet, with line
// ends of every kind; bytes from 0xC0 up stand for themselves. Or the same letters saved as
// UTF-8, now and then with the byte-order mark, with CR LF or LF line ends.
std::string fileBytes(FuzzedDataProvider& in, size_t most) {
    const int form = in.ConsumeIntegralInRange<int>(0, 3);
    if (form > 0) {
        static const char* const kLetters[] = {"a", "b",    "e",  "v",    " ",        " ", "i", "I",
                                               "İ", "ı",    "1",  ".",    "*",        "?", "ğ", "Ğ",
                                               "€", "\r\n", "\n", "\xC3", "\xE2\x82", "V"};
        std::string bytes = form == 3 ? "\xEF\xBB\xBF" : "";
        const bool lf = in.ConsumeBool();
        for (unsigned char b : in.ConsumeRandomLengthString(most / 2)) {
            std::string_view piece = kLetters[b % (sizeof kLetters / sizeof kLetters[0])];
            bytes += lf && piece == "\r\n" ? "\n" : std::string(piece);
        }
        return bytes;
    }
    static const char kAlphabet[] = {
        'a', 'b', 'e', 'v', ' ',  ' ',  'i',  'I',    '\xdd', '\xfd', '1',    '7', '.', '*',
        '?', '#', '[', ']', '\r', '\r', '\n', '\x80', '\x81', '\xd0', '\xf0', 'E', 'V', '\t'};
    std::string bytes = in.ConsumeRandomLengthString(most);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0xC0)
            c = kAlphabet[b % sizeof kAlphabet];
    }
    return bytes;
}

std::u16string fuzzedWord(FuzzedDataProvider& in) {
    static const char16_t kAlphabet[] = u"abevEViIİı 1?*#[]!-ğĞ€";
    std::u16string word;
    for (unsigned char b : in.ConsumeRandomLengthString(10))
        word += kAlphabet[b % (sizeof kAlphabet / sizeof kAlphabet[0] - 1)];
    return word;
}

std::u16string decimal(long long n) {
    return decimalText(n);
}

// What a clean search of all chapters must give, from the files alone.
struct Expected {
    std::vector<std::u16string> hits;
    std::u16string pane, status;
    std::vector<size_t> spanStarts;
};

Expected readFiles(const std::u16string& word) {
    Expected e;
    reference::Pattern pattern(reference::upper(u"*" + word + u"*"));
    int unread = 0;
    for (int n = 1; n <= VerseSearch::kChapters; ++n) {
        const fs::path path = dataFolder() / (std::to_string(n) + ".dos");
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            ++unread;
            continue;
        }
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        const std::vector<std::u16string> lines = reference::lines(reference::decodeFile(bytes));
        for (size_t j = 1; j < lines.size(); ++j)
            if (pattern.matches(reference::upper(lines[j])))
                e.hits.push_back(lines[0] + u" - " + lines[j]);
    }
    for (const auto& hit : e.hits)
        e.pane += u"\r\n\r\n" + hit;
    e.status = decimal(static_cast<long long>(e.hits.size())) + u" kayıt bulundu.";
    if (unread > 0)
        e.status += u" " + decimal(unread) + u" sure dosyası okunamadı.";
    // Every literal occurrence of the word, overlapping ones too.
    const std::u16string w = reference::upper(word), t = reference::upper(e.pane);
    for (size_t at = t.find(w); !w.empty() && at != std::u16string::npos; at = t.find(w, at + 1))
        e.spanStarts.push_back(at);
    return e;
}

struct Run {
    FuzzPlatform platform{dataFolder()};
    MainForm form{platform};
    EventTable events{form};
};

// One input a user could give, chosen by the fuzzer.
void act(Run& r, FuzzedDataProvider& in) {
    MainForm& f = r.form;
    const auto index = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(-1, 8));
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0:
        f.chooseChapter(index);
        break;
    case 1:
        f.chooseVerse(index);
        break;
    case 2:
        f.chooseScope(index);
        break;
    case 3:
        f.typeSearchWord(fuzzedWord(in));
        break;
    case 4:
        f.click(f.searchButton); // as from the keyboard or an assistive tool: no press
        break;
    case 5:
        f.pressButton(f.searchButton); // a press that may end in no click
        break;
    case 6:
        f.pressEnter();
        break;
    case 7:
        f.focusChanged(in.ConsumeBool() ? FocusTarget::SearchBox : FocusTarget::Pane);
        break;
    case 8:
        f.click(f.nextButton);
        break;
    case 9:
        f.click(f.previousButton);
        break;
    case 10:
        f.click(f.aboutButton);
        break;
    case 11:
        f.pressTitleIcon(1);
        f.holdTimer.advance(in.ConsumeIntegralInRange<int>(0, 2500));
        f.releaseTitleIcon(1);
        break;
    case 12:
        if (in.ConsumeIntegralInRange<int>(0, 7) == 0)
            f.click(f.closeButton);
        break;
    default:
        f.pressButton(f.searchButton);
        f.click(f.searchButton);
        break;
    }
}

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    emptyFolder();

    // Chapter files, an index naming them (or fuzzed bytes), now and then a folder where a
    // file should be.
    std::string index;
    const int chapters = in.ConsumeIntegralInRange<int>(0, 5);
    for (int k = 0; k < chapters; ++k) {
        const int n = in.ConsumeIntegralInRange<int>(1, 8);
        const std::string name = std::to_string(n) + ".dos";
        std::error_code ec;
        fs::remove_all(dataFolder() / name, ec); // a number may come twice: the last one holds
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0)
            fs::create_directory(dataFolder() / name, ec);
        else
            writeFile(name, fileBytes(in, 200));
        index += std::to_string(n) + ". Sure\r\n";
    }
    if (in.ConsumeBool())
        index = fileBytes(in, 60);
    if (in.ConsumeIntegralInRange<int>(0, 15) != 0)
        writeFile("data.dos", index);
    const std::u16string word = fuzzedWord(in);

    Run r;
    MainForm& f = r.form;
    // Input inside the yields of whatever loop runs then.
    for (int k = in.ConsumeIntegralInRange<int>(0, 12); k > 0; --k) {
        const int at = in.ConsumeIntegralInRange<int>(1, 400);
        const std::vector<uint8_t> choice = in.ConsumeBytes<uint8_t>(4);
        r.platform.script[at].push_back([&r, choice] {
            FuzzedDataProvider again(choice.data(), choice.size());
            act(r, again);
        });
    }
    f.initialize(u"");
    f.activate();
    f.typeSearchWord(word);
    for (int k = in.ConsumeIntegralInRange<int>(0, 6); k > 0 && in.remaining_bytes() > 0; --k)
        act(r, in);
    r.platform.script.clear();

    if (f.ended()) {
        // Ended at once and for good: nothing open, and no further input runs anything.
        check(!f.reader().isOpen() && !f.lineListsLoaded() && r.platform.ends >= 1);
        const int yields = r.platform.yields;
        f.click(f.searchButton);
        f.chooseChapter(0);
        check(r.platform.yields == yields);
        return 0;
    }

    // Idle: no reader, the button reads "Ara", the panel is hidden, the selectors take input.
    check(!f.readerRunning() && !f.searchRunning() && !f.reader().isOpen());
    check(f.searchButton.caption() == texts::kSearchCaption && !f.busyPanel.visible());
    check(f.chapterSelector.enabled() && f.verseSelector.enabled());

    // A clean search of all chapters gives what the files give.
    if (f.scopeSelector.count() > 0 && f.scopeSelector.item(0) == texts::kWhole) {
        f.chooseScope(0);
        f.typeSearchWord(word);
        const std::u16string paneBefore = f.pane.text();
        const std::u16string statusBefore = f.statusLine.caption();
        // A mouse click: its press comes first. (A press that ended in no click, fuzzed above,
        // leaves the next click a stop request; a stop is never a start.)
        f.pressButton(f.searchButton);
        f.click(f.searchButton);
        check(f.searchButton.caption() == texts::kSearchCaption && !f.busyPanel.visible());
        check(!f.readerRunning() && !f.reader().isOpen());
        const reference::Pattern pattern(reference::upper(u"*" + word + u"*"));
        if (word.empty() || word == u" ") {
            check(f.pane.text() == paneBefore && f.statusLine.caption() == statusBefore);
        } else if (!pattern.valid()) {
            check(f.pane.text() == paneBefore && f.statusLine.caption() == texts::kBadPattern);
        } else {
            const Expected e = readFiles(word);
            check(f.lineLists().hits().entries() == e.hits);
            check(f.pane.text() == e.pane);
            check(f.statusLine.caption() == e.status);
            check(f.progressCounter.caption() == u"114 / 114");
            check(f.pane.spans().size() == e.spanStarts.size());
            for (size_t i = 0; i < e.spanStarts.size(); ++i)
                check(f.pane.spans()[i].start == e.spanStarts[i] &&
                      f.pane.spans()[i].length == word.size() &&
                      f.pane.spans()[i].colour == ReadingPane::kRed);
        }
    }

    // The selectors take a choice now: an entry of the chapter selector loads its chapter.
    for (int16_t i = 0; i < f.chapterSelector.count();
         i += std::max(1, f.chapterSelector.count() / 3)) {
        f.chooseChapter(i);
        check(f.chapterSelector.selectedIndex() == i && !f.readerRunning());
        check(f.verseSelector.count() >= 1 && f.verseSelector.item(0) == texts::kWhole);
    }
    return 0;
}
