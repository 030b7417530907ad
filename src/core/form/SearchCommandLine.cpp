// SPDX-License-Identifier: GPL-3.0-or-later
// telvira-ara's command line.
#include "core/form/SearchCommandLine.h"

#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "core/form/CommandLine.h"
#include "core/form/Options.h"
#include "core/text/DataFolder.h"
#include "core/text/Utf8Output.h"

namespace telvira {

namespace {

const char kColourValues[] = "--color seçeneğine auto, always ya da never verilmeli";

const OptionTable& araOptions() {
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

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// Help and version go to standard output; one that cannot take them is a failure.
int print(const std::string& text) {
    if (writeAll(STDOUT_FILENO, text))
        return 0;
    say("telvira-ara: Çıktı yazılamadı.\n");
    return kUsageExitStatus;
}

} // namespace

std::string searchUsage() {
    return "Kullanım: telvira-ara [--data KLASÖR]... [--chapter N] [--lenient] [--count]\n"
           "                   [--color=ZAMAN] [--null] KELİME\n"
           "       telvira-ara --list [--data KLASÖR]...\n"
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
           "söylenir. Birkaç çeviride aranınca herhangi birinde kayıt bulunursa durum 0 olur.\n"
           "--list ile: 0: en az bir çeviri bulundu; 1: hiç çeviri bulunamadı.\n";
}

// Fills options from the command line; a value means: end now with this exit status.
std::optional<int> parseSearchCommandLine(int argc, char** argv, SearchCommandLine& o) {
    const ParsedOptions p = parseOptions(araOptions(), argc, argv);
    if (!p.error.empty()) {
        say("telvira-ara: " + p.error + "\n" + searchUsage());
        return kUsageExitStatus;
    }
    if (p.help) {
        return print(searchUsage() + "\n" + dataFolderHelp() + "\n" + translationsHelp());
    }
    if (p.version) {
        return print(versionText() + "\n");
    }
    o.list = p.has("--list");
    if (o.list && !p.words.empty()) {
        say("telvira-ara: --list ile kelime verilmez\n" + searchUsage());
        return kUsageExitStatus;
    }
    if (!o.list && p.words.size() != 1) {
        say((p.words.empty() ? "" : "telvira-ara: tek bir kelime verilmeli\n") + searchUsage());
        return kUsageExitStatus;
    }
    o.programFolder = runningProgramFolder(argv[0]);
    for (const auto& [name, value] : p.given) {
        if (name != "--data")
            continue;
        if (o.data)
            o.moreData.emplace_back(value);
        else
            o.data = value;
    }
    if (o.list)
        return std::nullopt;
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

} // namespace telvira
