// SPDX-License-Identifier: GPL-3.0-or-later
// The credits window (CreditsForm) on screen.
#include "qt/sidewindows/CreditsWindow.h"

#include "core/form/MainForm.h"
#include "core/form/Settings.h"
#include "core/text/Texts.h"
#include "qt/widgets/CaptionButton.h"
#include "qt/widgets/Fonts.h"

namespace telvira {

namespace {

// A label's name and its box in twips, measured from its parent's top left corner: the client area
// for a frame, the frame for the three labels in it.
struct Place {
    const char* name;
    int x, y, w, h;
};

// One contributor line per frame, top to bottom; the label names are the layout's own.
struct Line {
    Place frame, person, role, mail;
};

// Frames are 555 high and start 600 apart, which leaves 45 between them: the first ends at 600 +
// 555 = 1155, the second starts at 1200. The mail boxes differ in x and width but share a right
// edge, 4320 + 2775 = 4440 + 2655 = 7095, so the right-aligned addresses line up.
constexpr Line kLines[] = {
    {{"contributor1", 120, 600, 7290, 555},
     {"name1", 120, 225, 1935, 255},
     {"role1", 2160, 240, 2415, 255},
     {"mail1", 4320, 240, 2775, 255}},
    {{"contributor2", 120, 1200, 7290, 555},
     {"name2", 120, 225, 1935, 255},
     {"role2", 2160, 225, 1815, 255},
     {"mail2", 4440, 225, 2655, 255}},
    {{"contributor3", 120, 1800, 7290, 555},
     {"name3", 120, 225, 1935, 255},
     {"role3", 2160, 225, 2775, 255},
     {"mail3", 4440, 225, 2655, 255}},
    {{"contributor4", 120, 2400, 7290, 555},
     {"name4", 120, 225, 1935, 255},
     {"role4", 2160, 225, 1815, 255},
     {"mail4", 4440, 225, 2655, 255}},
    {{"contributor5", 120, 3000, 7290, 555},
     {"name5", 120, 225, 1935, 255},
     {"role5", 2160, 225, 1815, 255},
     {"mail5", 4440, 225, 2655, 255}},
};

QRect rectOf(const Place& p) {
    return twips(p.x, p.y, p.w, p.h);
}

} // namespace

// The form is kept by reference for the close handlers, so it must outlive the window.
CreditsWindow::CreditsWindow(MainForm& form, QWidget* parent)
    : SideWindowFrame(parent, "creditsWindow", QSize(px(7515), px(3780)), true,
                      QColor(224, 224, 224)),
      form_(form) {
    setWindowTitle(qs(texts::kCreditsWindowTitle));
    QWidget* c = client();
    // Made back to front: logo, caption button, then the frames, the last lying frontmost.
    QLabel* logo = makeLabel(c, "logo", twips(120, 90, 1860, 435), {});
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo_small.png")));

    auto* close = new CaptionButton(c);
    close->setObjectName(QStringLiteral("closeBox"));
    // A position is enough, since the button fixes its own size.
    close->move(px(7080), px(120));
    close->setValue(CaptionButton::GlyphClose);

    const QFont font = fonts::font(fonts::Face::Verdana, 8.25);
    // The layout row and the contributor are paired by index, so kContributors needs at least as
    // many entries as kLines, in the order they are to appear.
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const Line& line = kLines[i];
        const settings::Contributor& who = settings::kContributors[i];
        auto* frame = new EtchedFrame(c);
        frame->setObjectName(QLatin1String(line.frame.name));
        frame->setGeometry(rectOf(line.frame));
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, QColor(224, 224, 224));
        pal.setColor(QPalette::WindowText, QColor(33, 72, 101));
        frame->setPalette(pal);
        frame->setAutoFillBackground(true);
        // Being children of the frame, the labels move with it: role1 at y 240 lies 600 + 240 =
        // 840 down the client area.
        QLabel* person = makeLabel(frame, line.person.name, rectOf(line.person), qs(who.name));
        QLabel* role = makeLabel(frame, line.role.name, rectOf(line.role), qs(who.role));
        QLabel* mail = makeLabel(frame, line.mail.name, rectOf(line.mail), qs(who.mail));
        mail->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The frame's own text colour would only show in a caption; the labels take the
        // window's text colour, fixed as its grounds are.
        for (QLabel* l : {person, role, mail}) {
            setTextColour(l, Qt::black);
            l->setFont(font);
        }
    }

    // The click goes to the form's handler and hides nothing here; SideWindowsView hides or
    // discards the window when the model changes.
    connect(close, &CaptionButton::clicked, this,
            [this] { form_.sideWindowEvent([this] { form_.creditsForm.clickCloseButton(); }); });
    // Escape and the window system's close take the same path as the button, so the model stays in
    // step with the screen.
    setCloseAction(
        [this] { form_.sideWindowEvent([this] { form_.creditsForm.clickCloseButton(); }); });

    // setMover uses drag_ unchecked, so it must be set before the constructor ends.
    drag_ = new WindowDrag(this, c);
}

} // namespace telvira
