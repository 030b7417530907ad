// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara's command line.
#include "core/form/SearchCommandLine.h"

#include <cstdio>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/form/CommandLine.h"
#include "core/form/Options.h"
#include "core/text/DataFolder.h"
#include "core/text/Utf8Output.h"

namespace telvira {

namespace {

// Used as the option's missingValue, so it serves two errors: alone for an empty value, and
// followed by the refused one for a wrong choice, as in "(verilen: red)".
const char kColourValues[] = "--color seçeneğine auto, always ya da never verilmeli";

const OptionTable& araOptions() {
    // The entries are filled by position: name, value name, help, missing-value text, short form,
    // choices. An empty second field makes a flag, so a value name put there by mistake would make
    // the option swallow the next word. The four values after the list are optionsFirst,
    // singleDashOptions, endOfOptionsHelp and listShortHelp; the first being false lets options
    // follow the word.
    static const OptionTable table{
        {{"--data", "KLASÖR",
          "veri klasörü (varsayılan: aşağıdaki yerlerde aranır);\n"
          "birkaç kez verilirse hepsinde aranır ve her satırın önüne\n"
          "çevirinin adı ile \": \" yazılır",
          "--data seçeneğine bir klasör verilmeli"},
         {"--list", "",
          "arama yerine bulunan çevirileri yazar: her satırda ad,\n"
          "sekme ve klasör"},
         {"--chapter", "N", "yalnız N numaralı surede ara (varsayılan: bütün sureler)",
          "--chapter seçeneğine bir sure numarası verilmeli"},
         {"--word", "KELİME", "aranacak kelime; çizgiyle başlayan bir kelime de olabilir",
          "-e seçeneğine bir kelime verilmeli", "-e"},
         lenientOption(),
         wordStartOption(),
         allWordsOption(),
         {"--ignore-case",
          "",
          "büyük/küçük harf ayrımı zaten yoktur; bir şey değiştirmez",
          {},
          "-i"},
         {"--count",
          "",
          "bulunan satırlar yerine her surede kaç kayıt bulunduğunu\n"
          "(\"N. Ad: k\", hiç bulunmayan sureler de) ve en sonda toplamı yazar",
          {},
          "-c"},
         {"--chapters", "", "bulunan satırlar yerine kayıt bulunan sureleri yazar", {}, "-l"},
         {"--quiet", "", "hiçbir şey yazmaz; yalnız çıkış durumu söyler", {}, "-q"},
         {"--no-summary", "", "bulunan kayıt sayısını hata çıktısına yazmaz", {}, "-s"},
         {"--color",
          "ZAMAN",
          "bulunan kelimeyi kırmızı yazar: always her zaman, auto yalnız\n"
          "çıktı uçbirimse, never hiçbir zaman (varsayılan: never)",
          kColourValues,
          "",
          {"auto", "always", "never"}},
         {"--null", "",
          "her bulunan satırın sonuna satır sonu yerine NUL baytı yazar; bir\n"
          "satırın içinde tek başına duran LF satırı bitirmez, sıradan bir\n"
          "karakterdir, böyle satırlar NUL ile ayrılınca birbirine karışmaz"},
         {"--show", "YER",
          "arama yerine YER'deki ayetleri bulunan satırlar gibi yazar:\n"
          "2:255, 2/255, \"2 255\", 2.255, \"Bakara 255\", 2:255-257 ya da\n"
          "yalnız sure (\"Bakara\", 2)",
          "--show seçeneğine bir sure ve ayet verilmeli"}},
        false,
        true,
        "seçeneklerin sonu: ardından gelen kelime çizgiyle başlasa da aranır",
        true};
    return table;
}

// Usage errors go to standard error, which keeps them out of output that is piped on.
void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// The result serves directly as the exit status: 0 when the text went out, kUsageExitStatus when
// it could not be written.
int print(const std::string& text) {
    return writeStandardOutput("telvira-ara", text);
}

} // namespace

std::string searchUsage() {
    // The option lines come from the table the parser reads, so a new option is listed by itself.
    // The usage forms, the pattern signs and the exit statuses are plain text and must be kept in
    // step by hand.
    return "Kullanım: telvira-ara [SEÇENEKLER] KELİME\n"
           "         telvira-ara [SEÇENEKLER] -e KELİME\n"
           "         telvira-ara [--data KLASÖR] --show YER\n"
           "         telvira-ara --list [--data KLASÖR]...\n"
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
           "söylenir. Bilinmeyen ya da değeri eksik bir seçenek de 2 ile biter. Birkaç\n"
           "çeviride aranınca herhangi birinde kayıt bulunursa durum 0 olur. --show:\n"
           "0: ayetler yazıldı; 2: yer bulunamadı. --list: 0: en az bir çeviri bulundu;\n"
           "1: hiç çeviri bulunamadı.\n";
}

// Fills options from the command line; a value means: end now with this exit status.
std::optional<int> parseSearchCommandLine(int argc, char** argv, SearchCommandLine& o) {
    const ParsedOptions p = parseOptions(araOptions(), argc, argv);
    // The parser stops at the first error or at --help, so whichever comes first decides: "--help
    // --bogus" prints the help, "--bogus --help" the error.
    if (!p.error.empty()) {
        say("telvira-ara: " + p.error + "\n" + searchUsage());
        return kUsageExitStatus;
    }
    if (p.help) {
        return print(searchUsage() + "\n" + dataFolderHelp() + "\n" + translationsHelp());
    }
    // Answered before the words are counted, so --version needs no word and any given beside it
    // are ignored.
    if (p.version) {
        return print(versionText("telvira-ara") + "\n");
    }
    o.list = p.has("--list");
    // The word comes as the one word left or as -e's value, never both.
    std::vector<std::string> words = p.words;
    // All the recorded options are walked because value() would give only the last: "-e a -e b"
    // must count as two words and be refused, as must "-e a b".
    for (const auto& [name, value] : p.given)
        if (name == "--word")
            words.push_back(value);
    o.show = p.value("--show");
    // A list or a reference takes no word, a search exactly one. When --list and --show are both
    // given with a word, the message names --list.
    if ((o.list || o.show) ? !words.empty() : words.size() != 1) {
        // No word at all is a call for the usage; more than one is said.
        const char* what = o.list   ? "--list ile kelime verilmez\n"
                           : o.show ? "--show ile kelime verilmez\n"
                                    : "tek bir kelime verilmeli\n";
        // No words can get here only in a plain search, since the other two modes fail just when
        // there is one. That case prints the usage without an error line.
        say((words.empty() && !o.list ? std::string() : "telvira-ara: " + std::string(what)) +
            searchUsage());
        return kUsageExitStatus;
    }
    // Set before the early return for --list, so a listing has the folder as well.
    o.programFolder = runningProgramFolder(argv[0]);
    // The first folder goes to data and the others to moreData in the order given: "--data a
    // --data b --data c" leaves a in data, b and c in moreData. With no --data at all, data stays
    // unset.
    for (const auto& [name, value] : p.given) {
        if (name != "--data")
            continue;
        if (o.data)
            o.moreData.emplace_back(value);
        else
            o.data = value;
    }
    // The search fields below keep their defaults in a listing, so "--list --count" is accepted
    // and the count flag is not passed on.
    if (o.list)
        return std::nullopt;
    // Kept as text and not checked for being a number here. The parser refuses an empty value, so
    // an empty chapter can only mean that none was given.
    o.chapter = p.value("--chapter").value_or("");
    o.null = p.has("--null");
    // These three names are taken from the same functions that put the options into the table, so
    // the lookup follows if a name changes there.
    o.lenient = p.has(lenientOption().name);
    o.wordStart = p.has(wordStartOption().name);
    o.allWords = p.has(allWordsOption().name);
    o.count = p.has("--count");
    o.quiet = p.has("--quiet");
    o.listChapters = p.has("--chapters");
    o.noSummary = p.has("--no-summary");
    // The parser has let through only the three declared choices. Standard output is tested for
    // being a terminal only for "auto"; "always" colours a pipe or a file too.
    const std::string when = p.value("--color").value_or("never");
    o.colour = when == "always" || (when == "auto" && ::isatty(STDOUT_FILENO));
    // Only --show gets here without a word; the word field is then left as it was.
    if (!words.empty())
        o.word = words[0];
    // No value tells the caller to go on with what was filled in; every exit above that carries a
    // status has already written its text or its error.
    return std::nullopt;
}

} // namespace telvira
