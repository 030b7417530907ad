// The couplet window (Form2) on screen.
#include "windows/qt/CoupletWindow.h"

#include "app/Form1.h"
#include "app/Texts.h"
#include "ui/Fonts.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace telvira {

CoupletWindow::CoupletWindow(Form1& form, QWidget* parent)
    : SideWindowFrame(parent, "Form2", QSize(px(8610), px(1995)), true, QColor(241, 241, 241)),
      form_(form) {
    QWidget* c = client();
    // Text1 is made first, so it comes first in the tab order and takes the focus at showing.
    text1_ = new QPlainTextEdit(c);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twips(1560, 600, 6855, 855));
    text1_->setFrameShape(QFrame::NoFrame);
    text1_->setReadOnly(true);
    text1_->setTextInteractionFlags(Qt::NoTextInteraction);
    text1_->setFocusPolicy(Qt::StrongFocus);
    text1_->setContextMenuPolicy(Qt::NoContextMenu);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setFont(fonts::font(fonts::Face::Verdana, 15.75));
    text1_->document()->setDocumentMargin(1);
    QPalette pal = text1_->palette();
    pal.setColor(QPalette::Base, QColor(241, 241, 241));
    text1_->setPalette(pal);
    text1_->viewport()->setCursor(Qt::ArrowCursor);
    // The text box breaks lines at CR LF; the document wants bare line feeds.
    text1_->setPlainText(qs(texts::kCouplet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Lies wholly left of the client area: it only catches the keys.
    text2_ = new QLineEdit(QStringLiteral("Text2"), c);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(twips(-480, 1440, 255, 285));
    setTabOrder(text1_, text2_);

    text1_->installEventFilter(this);
    text1_->viewport()->installEventFilter(this);
    text2_->installEventFilter(this);
    c->installEventFilter(this);
}

bool CoupletWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == text1_ && type == QEvent::FocusIn) {
        form_.sideWindowEvent([this] { form_.form2.Text1GotFocus(); });
        if (form_.form2.focus() == Form2::Focus::Text2)
            text2_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (watched == text2_ && type == QEvent::KeyPress) {
        form_.sideWindowEvent([this] { form_.form2.keyDownText2(); });
        return true;
    }
    const bool onText1 = watched == text1_->viewport();
    if ((onText1 || watched == client()) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* surface = static_cast<QWidget*>(watched);
        if (type == QEvent::MouseButtonPress) {
            pressedOn_ = surface;
            // A click on the text gives it the focus, which it hands on at once.
            if (onText1)
                text1_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // A click is a press and a release on the same place, with any button.
        const bool click =
            pressedOn_ == surface && surface->rect().contains(e->position().toPoint());
        pressedOn_ = nullptr;
        if (click && onText1)
            form_.sideWindowEvent([this] { form_.form2.clickText1(); });
        else if (click)
            form_.sideWindowEvent([this] { form_.form2.clickBackground(); });
        return true;
    }
    return false;
}

} // namespace telvira
