// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own texts, in one place.
#pragma once

#include <string_view>

namespace telvira::texts {

// First entry of the verse and scope selectors: the whole chapter, all chapters.
inline constexpr std::u16string_view kWhole = u"Tamamı";
inline constexpr std::u16string_view kVerseSuffix = u". Ayet";
inline constexpr std::u16string_view kSearchCaption = u"Ara";
inline constexpr std::u16string_view kStopCaption = u"Durdur";
// The stop request: written "Ara" when a search starts, "Dur" by a stop click.
inline constexpr std::u16string_view kRequestSearch = u"Ara";
inline constexpr std::u16string_view kRequestStop = u"Dur";
inline constexpr std::u16string_view kSearching = u"Kayıtlarda aranıyor... ";
inline constexpr std::u16string_view kFound = u" kayıt bulundu.";
inline constexpr std::u16string_view kFoundLenient = u" kayıt bulundu (harf ayrımsız).";
// After the count, in brackets, the search modes that were on.
inline constexpr std::u16string_view kFoundWith = u" kayıt bulundu (";
inline constexpr std::u16string_view kNoteLenient = u"harf ayrımsız";
inline constexpr std::u16string_view kNoteWordStart = u"kelime başında";
inline constexpr std::u16string_view kNoteAllWords = u"bütün kelimeler";
inline constexpr std::u16string_view kPleaseWait = u"Lütfen bekleyiniz...";
inline constexpr std::u16string_view kTitle = u"Türkçe Telvira 1.1";

// What a screen reader calls the controls that show no caption of their own, after the labels
// beside them; the caption button's glyph sets; the side windows, which show no title.
inline constexpr std::u16string_view kSearchBoxName = u"Aranacak kelime";
inline constexpr std::u16string_view kChapterSelectorName = u"Sure";
inline constexpr std::u16string_view kVerseSelectorName = u"Ayet";
inline constexpr std::u16string_view kScopeSelectorName = u"Aranacak sure";
inline constexpr std::u16string_view kPaneName = u"Okuma alanı";
inline constexpr std::u16string_view kCloseGlyphName = u"Kapat";
inline constexpr std::u16string_view kMaximizeGlyphName = u"Ekranı Kapla";
inline constexpr std::u16string_view kMinimizeGlyphName = u"Simge Durumuna Küçült";
inline constexpr std::u16string_view kRestoreGlyphName = u"Aşağı Geri Yükle";
inline constexpr std::u16string_view kAboutWindowTitle = u"Hakkında";
inline constexpr std::u16string_view kCreditsWindowTitle = u"Emeği Geçenler";
inline constexpr std::u16string_view kCoupletWindowTitle = u"Beyit";
inline constexpr std::u16string_view kInfoWindowTitle = u"Bilgi";

// The pane's menu entry on a search hit.
inline constexpr std::u16string_view kGoToVerse = u"Bu ayete git";
// The pane's menu entry on a verse or a hit: the verse with its reference to the clipboard.
inline constexpr std::u16string_view kCopyVerseQuote = u"Ayeti kaynağıyla kopyala";
// Said once the verse is on the clipboard.
inline constexpr std::u16string_view kVerseQuoteCopied = u"Ayet kaynağıyla kopyalandı.";
// A search option as it is said when turned on or off ("… açık", "… kapalı"), and its mark
// beside the search box's caption while it is on.
inline constexpr std::u16string_view kLenientLettersName = u"Türkçe harfleri ayırmadan arama";
inline constexpr std::u16string_view kLenientLettersMark = u"ç≈c";
inline constexpr std::u16string_view kOptionOn = u" açık";
inline constexpr std::u16string_view kOptionOff = u" kapalı";
// The search box's menu entry, checked while the search does not tell ç from c and so on.
inline constexpr std::u16string_view kLenientLetters = u"Türkçe harfleri ayırmadan ara";
// The search box's menu entries of the two word modes.
inline constexpr std::u16string_view kWordStart = u"Kelime başında ara";
inline constexpr std::u16string_view kAllWords = u"Bütün kelimeleri ayrı ayrı ara";
// The word modes as an announcement names them (followed by " açık" or " kapalı"), and their
// marks beside the search box's caption while they are on.
inline constexpr std::u16string_view kWordStartName = u"Kelime başında arama";
inline constexpr std::u16string_view kWordStartMark = u"ev…";
inline constexpr std::u16string_view kAllWordsName = u"Bütün kelimeleri ayrı ayrı arama";
inline constexpr std::u16string_view kAllWordsMark = u"a+b";
// The search box's menu entry, and the pane's, that lists the hits chapter by chapter.
inline constexpr std::u16string_view kChapterCounts = u"Surelere göre sayılar";
inline constexpr std::u16string_view kChapterCountsTitle = u"Surelere göre sayılar";
inline constexpr std::u16string_view kChapterCountsEmpty = u"Önce bir arama yapın.";
inline constexpr std::u16string_view kChapterColumn = u"Sure";
inline constexpr std::u16string_view kCountColumn = u"Kayıt";
// The go-to box: what a screen reader calls it, the hint it shows while empty.
inline constexpr std::u16string_view kGoToName = u"Sure ve ayete git";
// What the go-to box says of a reference it cannot follow; a chapter or its name follows the
// ones that end in ": ".
inline constexpr std::u16string_view kRefEmpty = u"Bir sure ya da ayet yazın, örneğin 2:255.";
inline constexpr std::u16string_view kRefUnclear =
    u"Anlaşılmadı; örneğin 2:255, 2:255-257 ya da sure adı ve ayet yazın.";
inline constexpr std::u16string_view kRefNoChapter = u"Böyle bir sure yok: ";
inline constexpr std::u16string_view kRefManyChapters = u"Birden çok sure uyuyor: ";
inline constexpr std::u16string_view kRefVerseZero = u"Ayetler 1'den başlar.";
inline constexpr std::u16string_view kRefReversed = u"Aralığın sonu başından küçük.";
inline constexpr std::u16string_view kRefVersesIn = u"Surede ";
inline constexpr std::u16string_view kRefVerseCount = u" ayet var: ";
inline constexpr std::u16string_view kRefNoVerses = u"Surede hiç ayet yok: ";
inline constexpr std::u16string_view kRefBusy = u"Okuma sürüyor; bitince yeniden deneyin.";
inline constexpr std::u16string_view kGoToHint = u"2:255, 2:255-257 ya da sure adı ve ayet";

// Captions drawn in the windows' layouts.
inline constexpr std::u16string_view kSearchHeading = u"Arama";
inline constexpr std::u16string_view kSearchBoxCaption = u"Aranacak kelime:";
inline constexpr std::u16string_view kScopeCaption = u"Aranacak sure";
inline constexpr std::u16string_view kVersionCaption = u"Sürüm 1.1";
inline constexpr std::u16string_view kProductName = u"Türkçe Telvira";
inline constexpr std::u16string_view kCreditsButtonCaption = u"Hakkında";

inline constexpr std::u16string_view kCouplet =
    u"Kah çıkarım gökyüzüne seyrederim alemi,\r\nKah inerim yeryüzüne seyreder alem beni.\r\n";

// Status-line reports for bad data; a path follows the ones that end in ": ".
inline constexpr std::u16string_view kNoDataFolder = u"Veri klasörü bulunamadı: ";
// Heads the tooltip that lists, one per line, every place the data folder was looked for.
inline constexpr std::u16string_view kDataFolderPlaces =
    u"Veri klasörü bulunamadı. Bakılan yerler, sırayla:";
inline constexpr std::u16string_view kNoIndexFile = u"Veri dosyası bulunamadı: ";
inline constexpr std::u16string_view kIndexUnreadable = u"Veri dosyası okunamadı: ";
inline constexpr std::u16string_view kIndexTooLarge = u"Veri dosyası çok büyük: ";
inline constexpr std::u16string_view kIndexEmpty = u"Sure listesi boş: ";
inline constexpr std::u16string_view kIndexTooLong = u"Sure listesi çok uzun, fazlası alınmadı: ";
inline constexpr std::u16string_view kNoChapterFile = u"Sure dosyası bulunamadı: ";
inline constexpr std::u16string_view kChapterUnreadable = u"Sure dosyası okunamadı: ";
inline constexpr std::u16string_view kChapterTooLarge = u"Sure dosyası çok büyük: ";
inline constexpr std::u16string_view kChapterTooLong = u"Sure dosyası çok uzun, fazlası alınmadı: ";
// Why a file that is there could not be read, in brackets after its path.
inline constexpr std::u16string_view kNoPermission = u"izin yok";
inline constexpr std::u16string_view kIsFolder = u"klasör";
inline constexpr std::u16string_view kNotPlainFile = u"düz dosya değil";
inline constexpr std::u16string_view kReadError = u"okuma hatası";
inline constexpr std::u16string_view kBadPattern = u"Geçersiz arama kalıbı.";
inline constexpr std::u16string_view kFilesUnread = u" sure dosyası okunamadı.";
inline constexpr std::u16string_view kFilesTooLarge = u" sure dosyası çok büyük, aranmadı.";
inline constexpr std::u16string_view kFilesTruncated = u" sure dosyası çok uzun, fazlası aranmadı.";
inline constexpr std::u16string_view kHitListFull = u" Sonuç listesi doldu, arama durduruldu.";
inline constexpr std::u16string_view kLooksLikeUtf16 =
    u": bayt sırası işareti olmayan UTF-16 gibi görünüyor; UTF-8 ya da işaretli UTF-16 olarak "
    u"kaydedilmeli.";
inline constexpr std::u16string_view kTranslationChanged =
    u" Veri klasörü arama sırasında değiştirildi, arama durduruldu.";
inline constexpr std::u16string_view kWebFailed = u"Web sayfası açılamadı.";

// The compare window: its title, its controls, its notes and what a screen reader hears.
inline constexpr std::u16string_view kCompareWindowTitle = u"Çevirileri Karşılaştır";
inline constexpr std::u16string_view kCompareMenuEntry = u"Çevirileri karşılaştır";
inline constexpr std::u16string_view kCompareTranslations = u"Çeviriler";
inline constexpr std::u16string_view kCompareThisChapter = u"Yalnız bu surede";
inline constexpr std::u16string_view kCompareTableName = u"Çeviriler yan yana";
inline constexpr std::u16string_view kCompareOnlyOne =
    u"Karşılaştırılacak başka çeviri yok: çevirileri ~/.local/share/telvira/ceviriler altına "
    u"kurun (telvira-import --name AD).";
inline constexpr std::u16string_view kCompareFewColumns = u"En az iki çeviri seçin.";
// "2. surede birinci çeviride 286, ikinci çeviride 287 ayet var."
inline constexpr std::u16string_view kCompareInChapter = u". surede ";
inline constexpr std::u16string_view kCompareInTranslation = u" çeviride ";
inline constexpr std::u16string_view kCompareVerses = u" ayet var.";
inline constexpr std::u16string_view kCompareVerseMissing = u"bu ayet yok";
inline constexpr std::u16string_view kCompareChapterWord = u". sure, ";
inline constexpr std::u16string_view kComparePreface = u"önsöz";

// What a screen reader calls the progress counter.
inline constexpr std::u16string_view kProgressName = u"İlerleme";
// The keys window (F1): its title, its button, each key with what it does.
inline constexpr std::u16string_view kKeysWindowTitle = u"Tuşlar";
inline constexpr std::u16string_view kKeysWindowClose = u"Kapat";
struct KeyHelp {
    std::u16string_view keys;
    std::u16string_view does;
};
inline constexpr KeyHelp kKeyList[] = {
    {u"Tab, Shift+Tab", u"Sonraki, önceki denetim"},
    {u"Boşluk, Enter", u"Odaktaki düğmeye basar, bağlantıyı açar"},
    {u"Enter", u"Aranacak kelimeyi arar"},
    {u"Aşağı, Yukarı", u"Listede sonraki, önceki seçenek"},
    {u"Alt+Aşağı", u"Listeyi açar"},
    {u"Alt+Sağ, Alt+Sol", u"Sonraki, önceki ayet"},
    {u"Ctrl++, Ctrl+-, Ctrl+0", u"Okuma alanında yazıyı büyütür, küçültür, eski boyuna getirir"},
    {u"Ctrl+Home", u"Okuma alanının başına gider"},
    {u"F3, Shift+F3", u"Okuma alanında sonraki, önceki bulunan kelimeyi seçip okutur"},
    {u"Ctrl+T", u"Türkçe harfleri ayırmadan aramayı açar, kapatır"},
    {u"Ctrl+G, Ctrl+L", u"Sure ve ayete gider: 2:255, Bakara 255, 2:255-257"},
    {u"Ctrl+B", u"Kelime başında aramayı açar, kapatır"},
    {u"Ctrl+J", u"Bütün kelimeleri ayrı ayrı aramayı açar, kapatır"},
    {u"Ctrl+I", u"Bulunanları surelere göre sayar"},
    {u"Ctrl+K", u"Çevirileri yan yana gösteren pencereyi açar"},
    {u"Menü tuşu, Shift+F10", u"Bağlam menüsünü açar"},
    {u"Escape", u"Git kutusunu, Hakkında, emeği geçenler, beyit, sayılar ve bu pencereyi kapatır"},
    {u"F1", u"Bu listeyi gösterir"},
    {u"F2", u"Beyti gösterir"},
    {u"Alt+F4", u"Programı kapatır"},
};

} // namespace telvira::texts
