// The credits window (Form4) on screen.
#include "windows/qt/CreditsWindow.h"

#include "app/Form1.h"
#include "app/Settings.h"
#include "controls/xptopbuttons.h"
#include "ui/Fonts.h"

#include <QApplication>

namespace telvira {

namespace {

// Lays out the credits window from a table: each row of kLines gives the places of one frame and
// its three labels, and the contributor with the same index in the settings gives the texts. The
// constructor walks the table once, making a frame and then its labels as children, so label
// positions count from the frame's corner. Closing goes through the form's sideWindowEvent to the
// form4 model.
struct Place {
    const char* name;
    int x, y, w, h;
};

// One contributor line per frame, top to bottom; the label names are the layout's own.
struct Line {
    // Rows fill these by position, so the order here must match the order in each row below.
    Place frame, person, role, mail;
};

// Frames are 555 high and start 600 apart, which leaves a gap of 45; the last ends at 3555, inside
// the window's 3780. Label numbers do not follow the columns: in Frame2 the person is Label4 and
// the role Label3.
constexpr Line kLines[] = {
    {{"Frame1", 120, 600, 7290, 555},
     {"Label1", 120, 225, 1935, 255},
     {"Label2", 2160, 240, 2415, 255},
     {"Label5", 4320, 240, 2775, 255}},
    {{"Frame2", 120, 1200, 7290, 555},
     {"Label4", 120, 225, 1935, 255},
     {"Label3", 2160, 225, 1815, 255},
     {"Label6", 4440, 225, 2655, 255}},
    {{"Frame3", 120, 1800, 7290, 555},
     {"Label8", 120, 225, 1935, 255},
     {"Label9", 2160, 225, 2775, 255},
     {"Label7", 4440, 225, 2655, 255}},
    {{"Frame4", 120, 2400, 7290, 555},
     {"Label11", 120, 225, 1935, 255},
     {"Label10", 2160, 225, 1815, 255},
     {"Label12", 4440, 225, 2655, 255}},
    {{"Frame5", 120, 3000, 7290, 555},
     {"Label14", 120, 225, 1935, 255},
     {"Label15", 2160, 225, 1815, 255},
     {"Label13", 4440, 225, 2655, 255}},
};

QRect rectOf(const Place& p) {
    return twips(p.x, p.y, p.w, p.h);
}

} // namespace

CreditsWindow::CreditsWindow(Form1& form, QWidget* parent)
    : SideWindowFrame(parent, "Form4", QSize(px(7515), px(3780)), true, QColor(224, 224, 224)),
      form_(form) {
    QWidget* c = client();
    // Made back to front: logo, caption button, then the frames, Frame5 lying frontmost.
    QLabel* logo = makeLabel(c, "Image1", twips(120, 90, 1860, 435), {});
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo_small.png")));

    auto* close = new xptopbuttons(c);
    close->setObjectName(QStringLiteral("xptopbuttons1"));
    close->move(px(7080), px(120));
    close->setValue(xptopbuttons::GlyphClose);

    const QFont font = fonts::font(fonts::Face::Verdana, 8.25);
    // Taken from the application, because the frame's palette gets another WindowText below and
    // child labels would inherit that.
    const QColor plainText = QApplication::palette().color(QPalette::WindowText);
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const Line& line = kLines[i];
        // The index is bounded by kLines alone, so kContributors needs at least as many entries,
        // in the order of the rows.
        const settings::Contributor& who = settings::kContributors[i];
        auto* frame = new EtchedFrame(c);
        frame->setObjectName(QLatin1String(line.frame.name));
        frame->setGeometry(rectOf(line.frame));
        // The frame's own text colour would only show in a caption; its labels keep theirs.
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, QColor(224, 224, 224));
        pal.setColor(QPalette::WindowText, QColor(33, 72, 101));
        frame->setPalette(pal);
        frame->setAutoFillBackground(true);
        QLabel* person = makeLabel(frame, line.person.name, rectOf(line.person), qs(who.name));
        QLabel* role = makeLabel(frame, line.role.name, rectOf(line.role), qs(who.role));
        // Made after the role label, because the two can overlap: in Frame1 the role reaches 2160
        // + 2415 = 4575 but the mail starts at 4320. Aligning right keeps the address away from
        // the shared strip when it is short.
        QLabel* mail = makeLabel(frame, line.mail.name, rectOf(line.mail), qs(who.mail));
        mail->setAlignment(Qt::AlignRight | Qt::AlignTop);
        setTextColour(person, Qt::black);
        for (QLabel* l : {role, mail})
            setTextColour(l, plainText);
        for (QLabel* l : {person, role, mail})
            l->setFont(font);
    }

    connect(close, &xptopbuttons::Click, this,
            [this] { form_.sideWindowEvent([this] { form_.form4.clickCloseButton(); }); });

    drag_ = new WindowDrag(this, c);
}

} // namespace telvira
