// SPDX-License-Identifier: GPL-3.0-or-later
// Build settings: web addresses, names and the legal text. Neutral placeholders; a distributor
// sets the real values here. The program writes nothing, so these are never stored elsewhere.
#pragma once

#include <array>
#include <string_view>

namespace telvira::settings {

// The maker's home page, shown on the About window; the link opens it with a slash added.
inline constexpr std::u16string_view kHomePage = u"https://example.org";
inline constexpr std::u16string_view kProductPage = u"https://example.org/telvira";
inline constexpr std::u16string_view kMakerMail = u"iletisim@example.org";

struct Contributor {
    std::u16string_view name;
    std::u16string_view role;
    std::u16string_view mail;
};

inline constexpr std::array<Contributor, 5> kContributors{{
    {u"Ad Soyad 1", u"Yazılım Geliştirme, Tasarım", kMakerMail},
    {u"Ad Soyad 2", u"Programlama", u"katki2@example.org"},
    {u"Ad Soyad 3", u"Web Programlama, Beta Test", u"katki3@example.org"},
    {u"Ad Soyad 4", u"Teknik Destek", u"katki4@example.org"},
    {u"Ad Soyad 5", u"Ürün İnceleme", u"katki5@example.org"},
}};

inline constexpr std::u16string_view kLegalText =
    u"Bu program ücretsizdir ve olduğu gibi sunulur. Metinler yalnızca okunmak içindir; "
    u"program hiçbir dosyaya yazmaz. Katkıda bulunanlara teşekkür ederiz.";

inline constexpr std::u16string_view kCopyright = u"© Türkçe Telvira geliştiricileri";

} // namespace telvira::settings
