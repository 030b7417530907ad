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

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int print(const std::string& text) {
    return writeStandardOutput("telvira-ara", text);
}

} // namespace

std::string searchUsage() {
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

// Fills options from the command line; a value means: end now with this exit status.
std::optional<int> parseSearchCommandLine(int argc, char** argv, SearchCommandLine& o) {
    const ParsedOptions p = parseOptions(araOptions(), argc, argv);
    if (!p.error.empty()) {
        say("telvira-ara: " + p.error + "\n" + searchUsage());
        return kUsageExitStatus;
    }
    if (p.help) {
        return print(searchUsage() + "\n" + dataFolderHelp());
    }
    if (p.version) {
        return print(versionText() + "\n");
    }
    if (p.words.size() != 1) {
        say((p.words.empty() ? "" : "telvira-ara: tek bir kelime verilmeli\n") + searchUsage());
        return kUsageExitStatus;
    }
    o.programFolder = runningProgramFolder(argv[0]);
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

} // namespace telvira
