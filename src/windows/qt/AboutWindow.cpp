// The About window (Form3) on screen.
#include "windows/qt/AboutWindow.h"

#include "app/Form1.h"
#include "app/Settings.h"
#include "controls/cmd.h"
#include "controls/xptopbuttons.h"
#include "ui/Fonts.h"

namespace telvira {

namespace {

// Builds the About window's widgets once, in the constructor, and ties them to the form3 model.
// Texts and addresses come from the settings, while positions are fixed numbers counted from each
// parent's corner. A click on a link or button does nothing here by itself: it passes through the
// form's sideWindowEvent to a form3 handler, which hides the window, opens an address or shows the
// credits.
const QColor kPanelText(224, 224, 224);

} // namespace

AboutWindow::AboutWindow(Form1& form, QWidget* parent)
    : SideWindowFrame(parent, "Form3", QSize(px(6240), px(3945)), true, QColor(249, 249, 249)),
      form_(form) {
    QWidget* c = client();
    // Siblings are made back to front, so each later one lies over the earlier ones.
    QLabel* legal = makeLabel(c, "Label3", twips(120, 3000, 6015, 1095),
                              qs(settings::kLegalText) + u'\n' + qs(settings::kCopyright));
    legal->setWordWrap(true);

    // The header panel is wider than the window; the window cuts its right part off.
    QWidget* header = makePanel(c, "Picture1", twips(0, 0, 6975, 2895), QColor(190, 207, 233));
    QWidget* product =
        makePanel(header, "Picture2", twips(240, 960, 3495, 1575), QColor(33, 72, 101));
    QLabel* version =
        makeLabel(product, "Label1", twips(120, 120, 2295, 255), QStringLiteral("Sürüm 1.1"));
    version->setFont(fonts::font(fonts::Face::Verdana, 8.25));
    QLabel* name =
        makeLabel(product, "Label2", twips(120, 600, 3135, 375), QStringLiteral("Türkçe Telvira"));
    name->setFont(fonts::font(fonts::Face::Verdana, 14.25));
    auto* productLink = new LinkLabel(qs(settings::kProductPage), product);
    productLink->setObjectName(QStringLiteral("Label4"));
    productLink->setGeometry(twips(120, 1200, 3255, 255));
    productLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(version), static_cast<QWidget*>(name),
                       static_cast<QWidget*>(productLink)})
        setTextColour(w, kPanelText);

    auto* close = new xptopbuttons(header);
    close->setObjectName(QStringLiteral("xptopbuttons1"));
    // Placed by the window's width, not the header's: 5880 is 360 short of the window's edge at
    // 6240, while the header runs on to 6975 out of sight.
    close->move(px(5880), px(120));
    close->setValue(xptopbuttons::GlyphClose);

    // A child of the client area, not of the header, yet it covers part of it: it spans 960 to
    // 2535 downwards and the header ends at 2895. It must therefore be made after the header.
    QWidget* maker = makePanel(c, "Picture3", twips(3960, 960, 2175, 1575), QColor(224, 224, 224));
    QLabel* logo = makeLabel(maker, "Image1", twips(180, 120, 1860, 435), {});
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo_small.png")));
    auto* homeLink = new LinkLabel(qs(settings::kHomePage), maker);
    homeLink->setObjectName(QStringLiteral("Label6"));
    homeLink->setGeometry(twips(240, 840, 1935, 255));
    homeLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeLabel(maker, "Label7", twips(240, 600, 1935, 255), qs(settings::kMakerMail));
    auto* credits = new cmd(maker);
    credits->setObjectName(QStringLiteral("cmd1"));
    credits->setGeometry(twips(960, 1200, 1095, 300));
    credits->setCaption(QStringLiteral("Hakkında"));
    credits->setFont(fonts::caption());

    for (LinkLabel* link : {productLink, homeLink}) {
        // Keeps the label from reading an address as rich text.
        link->setTextFormat(Qt::PlainText);
        link->setCursor(linkCursor());
    }

    connect(credits, &cmd::Click, this,
            [this] { form_.sideWindowEvent([this] { form_.form3.clickHakkinda(); }); });
    connect(productLink, &LinkLabel::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.form3.clickLabel4(); }); });
    connect(homeLink, &LinkLabel::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.form3.clickLabel6(); }); });
    connect(close, &xptopbuttons::Click, this,
            [this] { form_.sideWindowEvent([this] { form_.form3.clickCloseButton(); }); });

    // The header is the surface to drag by. setMover uses this pointer unchecked, so it must be
    // set before the constructor ends.
    drag_ = new WindowDrag(this, header);
}

} // namespace telvira
