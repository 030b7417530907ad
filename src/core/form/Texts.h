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
inline constexpr std::u16string_view kWebFailed = u"Web sayfası açılamadı.";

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
    {u"Ctrl+T", u"Türkçe harfleri ayırmadan aramayı açar, kapatır"},
    {u"Menü tuşu, Shift+F10", u"Bağlam menüsünü açar"},
    {u"Escape", u"Hakkında, emeği geçenler, beyit ve bu pencereyi kapatır"},
    {u"F1", u"Bu listeyi gösterir"},
    {u"F2", u"Beyti gösterir"},
    {u"Alt+F4", u"Programı kapatır"},
};

} // namespace telvira::texts
