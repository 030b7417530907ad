// SPDX-License-Identifier: GPL-3.0-or-later
// Typeface choice: the first installed family of each face's list wins.
#include "qt/widgets/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <cmath>

namespace telvira::fonts {

namespace {

QStringList candidates(Face face) {
    // Stand-ins are picked for close widths, so captions fill their boxes as designed.
    switch (face) {
    case Face::Verdana:
        return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Bitstream Vera Sans")};
    case Face::MsSansSerif:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    case Face::System:
        // The condensed cut keeps the bold title inside its box, as the narrow original does.
        return {QStringLiteral("System"), QStringLiteral("DejaVu Sans Condensed"),
                QStringLiteral("DejaVu Sans")};
    }
    return {};
}

} // namespace

QString family(Face face) {
    const QStringList installed = QFontDatabase::families();
    const QStringList wanted = candidates(face);
    for (const QString& name : wanted)
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    return wanted.last();
}

QFont font(Face face, qreal points, bool bold) {
    // Families rarely change while the program runs; look each up once.
    static const QString verdana = family(Face::Verdana);
    static const QString msSans = family(Face::MsSansSerif);
    static const QString system = family(Face::System);
    const QString& name =
        face == Face::Verdana ? verdana : (face == Face::MsSansSerif ? msSans : system);
    QFont f(name);
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    // Stems on whole pixels, as the desktop the layout was drawn on renders small text.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void loadWindowFaces() {
    // A word measured sets up each face's shaper as well.
    for (const QFont& f : {window(), windowBold(), caption(), title()})
        (void)QFontMetrics(f).horizontalAdvance(QStringLiteral("a"));
    // A line edit lays its empty text out in the application's font before it takes the
    // window's: that face is loaded, but never shaped.
    (void)QFontMetrics(QFont()).height();
}

} // namespace telvira::fonts
