// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the reader's options, and the help and version texts of both programs.
#include "core/form/CommandLine.h"

#include "core/form/Options.h"
#include "core/text/Utf.h"

namespace telvira {

namespace {

const OptionTable& readerOptions() {
    static const OptionTable table{{{"--data", "KLASÖR", "veri klasörü olarak yalnız KLASÖR okunur",
                                     "--data seçeneğine bir klasör verilmeli"}},
                                   true,
                                   false,
                                   "seçeneklerin sonu"};
    return table;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    const ParsedOptions p = parseOptions(readerOptions(), args);
    CommandLine c;
    c.help = p.help;
    c.version = p.version;
    c.error = p.error;
    if (const auto data = p.value("--data"))
        c.dataFolder = std::filesystem::path(*data);
    for (size_t i = 0; i < p.words.size(); ++i) {
        if (i > 0)
            c.argumentText += u' ';
        c.argumentText += fromUtf8(p.words[i]);
    }
    return c;
}

std::string versionText() {
    return std::string("telvira ") + TELVIRA_VERSION;
}

std::string dataFolderHelp() {
    return "Veri klasörü (data.dos ve 1.dos ... 114.dos, Windows-1254) şu sırayla aranır;\n"
           "bulunan ilk klasör okunur, program ona hiçbir şey yazmaz:\n"
           "  1. --data ile verilen klasör (verildiyse yalnız o aranır)\n"
           "  2. programın yanındaki data klasörü\n"
           "  3. $XDG_DATA_HOME/telvira/data (varsayılan: ~/.local/share/telvira/data)\n"
           "  4. $XDG_DATA_DIRS içindeki her klasörün altındaki telvira/data\n"
           "     (varsayılan: /usr/local/share ve /usr/share)\n"
           "  5. programın klasörünün üstündeki share/telvira/data (kurulu düzen)\n";
}

std::string readerHelp() {
    return "Kullanım: telvira [SEÇENEKLER] [info]\n"
           "\n"
           "Türkçe Telvira, 114 sureden oluşan bir Türkçe mealin okuyucusu: bir sure ve\n"
           "ayet seçilir, ayetten ayete geçilir, bir surede ya da bütün surelerde joker\n"
           "karakterlerle kelime aranır.\n"
           "\n" +
           optionHelp(readerOptions()) +
           "\n"
           "Seçeneklerden sonra yalnız \"info\" yazılırsa ana pencere yerine bilgi resmi\n"
           "açılır; herhangi bir tuş ya da resme tıklamak programı kapatır.\n"
           "\n" +
           dataFolderHelp();
}

} // namespace telvira
