// Parsing the reader's options, and the help and version texts of both programs.
#include "core/form/CommandLine.h"

#include "core/text/Utf.h"

namespace telvira {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--help" || a == "-h") {
            c.help = true;
            return c;
        }
        if (a == "--version") {
            c.version = true;
        } else if (a == "--data" || a.rfind("--data=", 0) == 0) {
            std::string value;
            if (a == "--data") {
                if (i + 1 == args.size()) {
                    c.error = "--data seçeneğine bir klasör verilmeli";
                    return c;
                }
                value = args[++i];
            } else {
                value = a.substr(7);
            }
            if (value.empty()) {
                c.error = "--data seçeneğine bir klasör verilmeli";
                return c;
            }
            c.dataFolder = std::filesystem::path(value);
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            c.error = "bilinmeyen seçenek: " + a;
            return c;
        } else {
            break;
        }
    }
    for (size_t first = i; i < args.size(); ++i) {
        if (i > first)
            c.argumentText += u' ';
        c.argumentText += fromUtf8(args[i]);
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
           "\n"
           "  --data KLASÖR  veri klasörü olarak yalnız KLASÖR okunur\n"
           "  --help         bu yardımı gösterir\n"
           "  --version      sürümü gösterir\n"
           "  --             seçeneklerin sonu\n"
           "\n"
           "Seçeneklerden sonra yalnız \"info\" yazılırsa ana pencere yerine bilgi resmi\n"
           "açılır; herhangi bir tuş ya da resme tıklamak programı kapatır.\n"
           "\n" +
           dataFolderHelp();
}

} // namespace telvira
