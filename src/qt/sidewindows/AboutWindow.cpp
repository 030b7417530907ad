// The About window (AboutForm) on screen.
#include "qt/sidewindows/AboutWindow.h"

#include "core/form/MainForm.h"
#include "core/form/Settings.h"
#include "core/form/Texts.h"
#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/SkinnedButton.h"

namespace telvira {

namespace {

const QColor kPanelText(224, 224, 224);

} // namespace

AboutWindow::AboutWindow(MainForm& form, QWidget* parent)
    : SideWindowFrame(parent, "aboutWindow", QSize(px(6240), px(3945)), true,
                      QColor(249, 249, 249)),
      form_(form) {
    setWindowTitle(qs(texts::kAboutWindowTitle));
    QWidget* c = client();
    // Siblings are made back to front, so each later one lies over the earlier ones.
    QLabel* legal = makeLabel(c, "legalText", twips(120, 3000, 6015, 1095),
                              qs(settings::kLegalText) + u'\n' + qs(settings::kCopyright));
    legal->setWordWrap(true);

    // The header panel is wider than the window; the window cuts its right part off.
    QWidget* header = makePanel(c, "header", twips(0, 0, 6975, 2895), QColor(190, 207, 233));
    QWidget* product =
        makePanel(header, "productPanel", twips(240, 960, 3495, 1575), QColor(33, 72, 101));
    QLabel* version =
        makeLabel(product, "version", twips(120, 120, 2295, 255), qs(texts::kVersionCaption));
    version->setFont(fonts::font(fonts::Face::Verdana, 8.25));
    QLabel* name = makeLabel(product, "productName", twips(120, 600, 3135, 375),
                             qs(texts::kProductName));
    name->setFont(fonts::font(fonts::Face::Verdana, 14.25));
    auto* productLink = new LinkLabel(qs(settings::kProductPage), product);
    productLink->setObjectName(QStringLiteral("productLink"));
    productLink->setGeometry(twips(120, 1200, 3255, 255));
    productLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* w : {static_cast<QWidget*>(version), static_cast<QWidget*>(name),
                       static_cast<QWidget*>(productLink)})
        setTextColour(w, kPanelText);

    auto* close = new CaptionButton(header);
    close->setObjectName(QStringLiteral("closeBox"));
    close->move(px(5880), px(120));
    close->setValue(CaptionButton::GlyphClose);

    QWidget* maker =
        makePanel(c, "makerPanel", twips(3960, 960, 2175, 1575), QColor(224, 224, 224));
    QLabel* logo = makeLabel(maker, "logo", twips(180, 120, 1860, 435), {});
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo_small.png")));
    auto* homeLink = new LinkLabel(qs(settings::kHomePage), maker);
    homeLink->setObjectName(QStringLiteral("homeLink"));
    homeLink->setGeometry(twips(240, 840, 1935, 255));
    homeLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeLabel(maker, "makerMail", twips(240, 600, 1935, 255), qs(settings::kMakerMail));
    auto* credits = new SkinnedButton(maker);
    credits->setObjectName(QStringLiteral("creditsButton"));
    credits->setGeometry(twips(960, 1200, 1095, 300));
    credits->setCaption(qs(texts::kCreditsButtonCaption));
    credits->setFont(fonts::caption());

    for (LinkLabel* link : {productLink, homeLink}) {
        link->setTextFormat(Qt::PlainText);
        link->setCursor(linkCursor());
    }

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

    // Tab goes through the links in reading order, then the buttons; the window opens on its
    // push button, as a dialog opens on its default one.
    setTabOrder(productLink, homeLink);
    setTabOrder(homeLink, credits);
    setTabOrder(credits, close);
    credits->setFocus(Qt::OtherFocusReason);

    drag_ = new WindowDrag(this, header);
}

} // namespace telvira
