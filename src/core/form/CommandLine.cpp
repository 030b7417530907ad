// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the reader's options, and the help and version texts of both programs.
#include "core/form/CommandLine.h"

#include "core/form/Options.h"
#include "core/text/Utf.h"

namespace telvira {

namespace {

// Turns the words after the program's name into a CommandLine and composes the Turkish help and
// version texts. One option table serves both the parser and --help, so an option added to it
// shows up in the help, but its value reaches the caller only when parseCommandLine copies it out
// of the parsed result. The table and the parser also share the declarations of the three search
// modes. Folders, references and translation names are passed on as typed; whether they exist is
// not looked at here.
const OptionTable& readerOptions() {
    static const OptionTable table{
        {{"--data", "KLASÖR",
          "veri klasörü olarak yalnız KLASÖR okunur; birkaç kez verilirse\n"
          "ilki okunur, öbürleri karşılaştırılacak çevirilere eklenir",
          "--data seçeneğine bir klasör verilmeli"},
         lenientOption(),
         wordStartOption(),
         allWordsOption(),
         {"--goto", "YER",
          "açılışta YER'i gösterir: 2:255, 2/255, \"2 255\", 2.255,\n"
          "\"Bakara 255\", yalnız sure (\"Bakara\", 2) ya da 2:255-257",
          "--goto seçeneğine bir sure ve ayet verilmeli"},
         {"--compare", "ADLAR",
          "çevirileri karşılaştırma penceresini açar: ADLAR, virgülle\n"
          "ayrılmış çeviri adlarıdır (tek ad verilirse ilk çevirinin yanında\n"
          "gösterilir)",
          "--compare seçeneğine çeviri adları verilmeli"}},
        true,
        false,
        "seçeneklerin sonu",
        true};
    return table;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    const ParsedOptions p = parseOptions(readerOptions(), args);
    CommandLine c;
    c.help = p.help;
    c.version = p.version;
    // An error does not stop the copying below, so the caller has to look at error before it uses
    // the other fields.
    c.error = p.error;
    c.lenient = p.has(lenientOption().name);
    c.wordStart = p.has(wordStartOption().name);
    c.allWords = p.has(allWordsOption().name);
    if (const auto place = p.value("--goto"))
        c.goTo = fromUtf8(*place);
    // Goes through the options one by one because the first --data has another role than the later
    // ones: --data A --data B --data C gives dataFolder A and moreData B, C.
    for (const auto& [name, value] : p.given) {
        if (name == "--data" && !c.dataFolder)
            c.dataFolder = std::filesystem::path(value);
        else if (name == "--data")
            c.moreData.emplace_back(value);
    }
    if (const auto names = p.value("--compare")) {
        const std::u16string all = fromUtf8(*names);
        // Empty pieces are dropped, so "A,,B" gives "A" and "B" and an empty value gives no name.
        // Blanks around a name are kept.
        for (size_t at = 0; at <= all.size();) {
            // Past the last comma find returns npos. Cutting it to the size ends the last name
            // there and lets comma + 1 leave the loop; npos + 1 would wrap to 0 and start over.
            const size_t comma = std::min(all.find(u',', at), all.size());
            if (comma > at)
                c.compare.push_back(all.substr(at, comma - at));
            at = comma + 1;
        }
    }
    // The blank goes only between words, because MainForm::initialize compares the whole text:
    // "info" alone opens the information picture, "info x" does not.
    for (size_t i = 0; i < p.words.size(); ++i) {
        if (i > 0)
            c.argumentText += u' ';
        c.argumentText += fromUtf8(p.words[i]);
    }
    return c;
}

// The static is built once, on the first call, so the reference stays valid until the program
// ends. parseCommandLine asks for the option by this name field, so a renamed option is still
// found.
const DeclaredOption& lenientOption() {
    static const DeclaredOption option{"--lenient", "",
                                       "Türkçe harfleri ayırmadan arar: c ç'yi, g ğ'yi, i ı'yı ve\n"
                                       "İ'yi, o ö'yü, s ş'yi, u ü'yü de bulur"};
    return option;
}

const DeclaredOption& wordStartOption() {
    static const DeclaredOption option{"--word-start", "",
                                       "kelimeyi yalnız ayetteki bir kelimenin başında arar: ev,\n"
                                       "\"evler\" ve \"evinde\" içinde bulunur, \"sevgi\" içinde\n"
                                       "bulunmaz"};
    return option;
}

const DeclaredOption& allWordsOption() {
    static const DeclaredOption option{"--all-words", "",
                                       "boşlukla ayrılmış kelimelerin hepsini, herhangi bir\n"
                                       "sırayla ve yerde içeren ayetleri bulur"};
    return option;
}

std::string versionText(std::string_view program) {
    return std::string(program) + " " + TELVIRA_VERSION;
}

// The text ends with a line break, and readerHelp adds one more to set a blank line before the
// next paragraph. The numbered places state an order of precedence, so they have to change
// together with the folder search.
std::string dataFolderHelp() {
    return "Veri klasörü (data.dos ve 1.dos ... 114.dos) şu sırayla aranır;\n"
           "bulunan ilk klasör okunur, program ona hiçbir şey yazmaz:\n"
           "  1. --data ile verilen klasör (verildiyse yalnız o aranır)\n"
           "  2. programın yanındaki data klasörü\n"
           "  3. $XDG_DATA_HOME/telvira/data (varsayılan: ~/.local/share/telvira/data)\n"
           "  4. $XDG_DATA_DIRS içindeki her klasörün altındaki telvira/data\n"
           "     (varsayılan: /usr/local/share ve /usr/share)\n"
           "  5. programın klasörünün üstündeki share/telvira/data (kurulu düzen)\n"
           "\n"
           "Dosyalar Windows-1254, UTF-8 ya da UTF-16 olabilir: UTF-8 ya da UTF-16 bayt\n"
           "sırası işaretiyle başlayan dosya o kodlamayla, işaretsiz dosya geçerli UTF-8\n"
           "ise UTF-8, değilse Windows-1254 okunur. Satırlar CR LF, CR ya da yalnız LF ile\n"
           "biter.\n";
}

// Refers to "the places above", so in a help text it has to follow dataFolderHelp.
std::string translationsHelp() {
    return "Çeviriler: ilki, ilk --data ile verilen ya da yukarıdaki yerlerde bulunan\n"
           "veri klasörüdür; sonra öbür --data klasörleri, sonra\n"
           "$XDG_DATA_HOME/telvira/ceviriler (varsayılan: ~/.local/share/telvira/ceviriler)\n"
           "ve $XDG_DATA_DIRS içindeki her klasörün telvira/ceviriler altında data.dos\n"
           "bulunan her klasör, ada göre sıralı. Bir çevirinin adı klasörünün adıdır; ilk\n"
           "çevirinin klasörünün adı \"data\" ise adı \"varsayılan\" olur. Aynı ad yeniden\n"
           "gelirse sonuna \" (2)\", \" (3)\" ... eklenir; aynı klasör bir kez alınır.\n"
           "telvira-import --name AD, yeni bir çeviriyi ~/.local/share/telvira/ceviriler/AD\n"
           "klasörüne yazar.\n";
}

std::string readerHelp() {
    // The option list comes from the table the parser reads; the usage line, the exit codes and
    // the key are fixed text and have to be kept in step by hand.
    return "Kullanım: telvira [SEÇENEKLER] [info]\n"
           "\n"
           "Türkçe Telvira, 114 sureden oluşan bir Türkçe mealin okuyucusu: bir sure ve\n"
           "ayet seçilir, ayetten ayete geçilir, bir surede ya da bütün surelerde joker\n"
           "karakterlerle kelime aranır.\n"
           "\n" +
           optionHelp(readerOptions()) +
           "\n"
           "Seçeneklerden sonra yalnız \"info\" yazılırsa ana pencere yerine bilgi resmi\n"
           "açılır; herhangi bir tuşa basmak ya da resme tıklamak programı kapatır.\n"
           "\n"
           "Pencere için bir ekran gerekir (DISPLAY ya da WAYLAND_DISPLAY); ekransız bir\n"
           "makinede: xvfb-run telvira\n"
           "\n"
           "Çıkış durumu: 0: olağan bitiş; 2: bilinmeyen ya da eksik bir seçenek,\n"
           "--compare ile bilinmeyen bir çeviri adı, ya da ekran yok.\n"
           "\n"
           "Ctrl+K ya da okuma alanının bağlam menüsü, ana penceredeki sureyi seçilen\n"
           "çevirilerde yan yana gösteren karşılaştırma penceresini açar.\n"
           "\n" +
           dataFolderHelp() + "\n" + translationsHelp();
}

} // namespace telvira
