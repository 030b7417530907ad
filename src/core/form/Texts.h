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
inline constexpr std::u16string_view kPleaseWait = u"Lütfen bekleyiniz...";
inline constexpr std::u16string_view kTitle = u"Türkçe Telvira 1.1";

inline constexpr std::u16string_view kCouplet =
    u"Kah çıkarım gökyüzüne seyrederim alemi,\r\nKah inerim yeryüzüne seyreder alem beni.\r\n";

// Status-line reports for bad data; a path follows the ones that end in ": ".
inline constexpr std::u16string_view kNoDataFolder = u"Veri klasörü bulunamadı: ";
// Heads the tooltip that lists, one per line, every place the data folder was looked for.
inline constexpr std::u16string_view kDataFolderPlaces =
    u"Veri klasörü bulunamadı. Bakılan yerler, sırayla:";
inline constexpr std::u16string_view kNoIndexFile = u"Veri dosyası bulunamadı: ";
inline constexpr std::u16string_view kIndexUnreadable = u"Veri dosyası okunamadı: ";
inline constexpr std::u16string_view kIndexEmpty = u"Sure listesi boş: ";
inline constexpr std::u16string_view kIndexTooLong = u"Sure listesi çok uzun, fazlası alınmadı: ";
inline constexpr std::u16string_view kNoChapterFile = u"Sure dosyası bulunamadı: ";
inline constexpr std::u16string_view kChapterUnreadable = u"Sure dosyası okunamadı: ";
inline constexpr std::u16string_view kChapterTooLong = u"Sure dosyası çok uzun, fazlası alınmadı: ";
inline constexpr std::u16string_view kBadPattern = u"Geçersiz arama kalıbı.";
inline constexpr std::u16string_view kFilesUnread = u" sure dosyası okunamadı.";
inline constexpr std::u16string_view kFilesTruncated = u" sure dosyası çok uzun, fazlası aranmadı.";
inline constexpr std::u16string_view kHitListFull = u" Sonuç listesi doldu, arama durduruldu.";
inline constexpr std::u16string_view kWebFailed = u"Web sayfası açılamadı.";

} // namespace telvira::texts
