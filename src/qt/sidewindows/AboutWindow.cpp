// SPDX-License-Identifier: GPL-3.0-or-later
// The About window (AboutForm) on screen.
#include "qt/sidewindows/AboutWindow.h"

#include "core/form/MainForm.h"
#include "core/form/Settings.h"
#include "core/text/Texts.h"
#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/SkinnedButton.h"

namespace telvira {

namespace {

const QColor kPanelText(224, 224, 224);

enum class Kind { Panel, Label, Link };

// One element of the layout; a panel's colour is its ground, a label's its text (none: the
// window's). Siblings come back to front, so each later one lies over the earlier ones.
struct Piece {
    Kind kind;
    const char* name;
    const char* parent; // nullptr: the client area
    QRect place;
    QColor colour;
    QString text;
    qreal points = 0; // 0: the window's font
};

} // namespace

AboutWindow::AboutWindow(MainForm& form, QWidget* parent)
    : SideWindowFrame(parent, "aboutWindow", QSize(px(6240), px(3945)), true,
                      QColor(249, 249, 249)),
      form_(form) {
    setWindowTitle(qs(texts::kAboutWindowTitle));
    QWidget* c = client();
    const QString legalText = qs(settings::kLegalText) + u'\n' + qs(settings::kCopyright);
    const Piece pieces[] = {
        {Kind::Label, "legalText", nullptr, twips(120, 3000, 6015, 1095), {}, legalText},
        // The header panel is wider than the window; the window cuts its right part off.
        {Kind::Panel, "header", nullptr, twips(0, 0, 6975, 2895), QColor(190, 207, 233), {}},
        {Kind::Panel,
         "productPanel",
         "header",
         twips(240, 960, 3495, 1575),
         QColor(33, 72, 101),
         {}},
        {Kind::Label, "version", "productPanel", twips(120, 120, 2295, 255), kPanelText,
         qs(texts::kVersionCaption), 8.25},
        {Kind::Label, "productName", "productPanel", twips(120, 600, 3135, 375), kPanelText,
         qs(texts::kProductName), 14.25},
        {Kind::Link, "productLink", "productPanel", twips(120, 1200, 3255, 255), kPanelText,
         qs(settings::kProductPage)},
        {Kind::Panel,
         "makerPanel",
         nullptr,
         twips(3960, 960, 2175, 1575),
         QColor(224, 224, 224),
         {}},
        {Kind::Label, "logo", "makerPanel", twips(180, 120, 1860, 435), {}, {}},
        {Kind::Link,
         "homeLink",
         "makerPanel",
         twips(240, 840, 1935, 255),
         {},
         qs(settings::kHomePage)},
        {Kind::Label,
         "makerMail",
         "makerPanel",
         twips(240, 600, 1935, 255),
         {},
         qs(settings::kMakerMail)},
    };
    for (const Piece& piece : pieces) {
        QWidget* parentWidget =
            piece.parent ? c->findChild<QWidget*>(QLatin1String(piece.parent)) : c;
        QWidget* w = nullptr;
        if (piece.kind == Kind::Panel) {
            w = makePanel(parentWidget, piece.name, piece.place, piece.colour);
        } else if (piece.kind == Kind::Label) {
            w = makeLabel(parentWidget, piece.name, piece.place, piece.text);
        } else {
            auto* link = new LinkLabel(piece.text, parentWidget);
            link->setObjectName(QLatin1String(piece.name));
            link->setGeometry(piece.place);
            link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            link->setTextFormat(Qt::PlainText);
            link->setCursor(linkCursor());
            w = link;
        }
        if (piece.kind != Kind::Panel && piece.colour.isValid())
            setTextColour(w, piece.colour);
        if (piece.points > 0)
            w->setFont(fonts::font(fonts::Face::Verdana, piece.points));
    }
    c->findChild<QLabel*>(QStringLiteral("legalText"))->setWordWrap(true);
    c->findChild<QLabel*>(QStringLiteral("logo"))
        ->setPixmap(QPixmap(QStringLiteral(":/assets/logo_small.png")));
    QWidget* header = c->findChild<QWidget*>(QStringLiteral("header"));
    auto* productLink = c->findChild<LinkLabel*>(QStringLiteral("productLink"));
    auto* homeLink = c->findChild<LinkLabel*>(QStringLiteral("homeLink"));

    auto* close = new CaptionButton(header);
    close->setObjectName(QStringLiteral("closeBox"));
    close->move(px(5880), px(120));
    close->setValue(CaptionButton::GlyphClose);
    // Made after the maker panel's own pieces, as in the layout, so it lies over them.
    QWidget* maker = c->findChild<QWidget*>(QStringLiteral("makerPanel"));
    auto* credits = new SkinnedButton(maker);
    credits->setObjectName(QStringLiteral("creditsButton"));
    credits->setGeometry(twips(960, 1200, 1095, 300));
    credits->setCaption(qs(texts::kCreditsButtonCaption));
    credits->setFont(fonts::caption());

    connect(credits, &SkinnedButton::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.aboutForm.clickCreditsButton(); }); });
    connect(productLink, &LinkLabel::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.aboutForm.clickProductLink(); }); });
    connect(homeLink, &LinkLabel::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.aboutForm.clickHomeLink(); }); });
    connect(close, &CaptionButton::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.aboutForm.clickCloseButton(); }); });
    setCloseAction(
        [this] { form_.sideWindowEvent([this] { form_.aboutForm.clickCloseButton(); }); });

    // The version and the mail address are said when Tab reaches them, as a reader reaches
    // no text that takes no focus.
    QLabel* version = c->findChild<QLabel*>(QStringLiteral("version"));
    QLabel* mail = c->findChild<QLabel*>(QStringLiteral("makerMail"));
    for (QLabel* label : {version, mail}) {
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::TabFocus);
    }
    // Tab goes through the texts and links in reading order, then the buttons; the window
    // opens on its push button, as a dialog opens on its default one.
    setTabOrder(version, productLink);
    setTabOrder(productLink, mail);
    setTabOrder(mail, homeLink);
    setTabOrder(homeLink, credits);
    setTabOrder(credits, close);
    credits->setFocus(Qt::OtherFocusReason);

    drag_ = new WindowDrag(this, header);
}

} // namespace telvira
