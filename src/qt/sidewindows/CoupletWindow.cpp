// SPDX-License-Identifier: GPL-3.0-or-later
// The couplet window (CoupletForm) on screen.
#include "qt/sidewindows/CoupletWindow.h"

#include "core/form/MainForm.h"
#include "core/text/Texts.h"
#include "qt/widgets/Fonts.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace telvira {

CoupletWindow::CoupletWindow(MainForm& form, QWidget* parent)
    : SideWindowFrame(parent, "coupletWindow", QSize(px(8610), px(1995)), true,
                      QColor(241, 241, 241)),
      form_(form) {
    setWindowTitle(qs(texts::kCoupletWindowTitle));
    // Closed from outside, it hides, as at any click or key.
    setCloseAction([this] { form_.sideWindowEvent([this] { form_.coupletForm.hide(); }); });
    QWidget* c = client();
    // The couplet text is made first, so it comes first in the tab order and takes the focus at
    // showing.
    coupletText_ = new QPlainTextEdit(c);
    coupletText_->setObjectName(QStringLiteral("coupletText"));
    coupletText_->setGeometry(twips(1560, 600, 6855, 855));
    coupletText_->setFrameShape(QFrame::NoFrame);
    coupletText_->setReadOnly(true);
    coupletText_->setTextInteractionFlags(Qt::NoTextInteraction);
    coupletText_->setFocusPolicy(Qt::StrongFocus);
    coupletText_->setContextMenuPolicy(Qt::NoContextMenu);
    coupletText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coupletText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coupletText_->setFont(fonts::font(fonts::Face::Verdana, 15.75));
    coupletText_->document()->setDocumentMargin(1);
    QPalette pal = coupletText_->palette();
    pal.setColor(QPalette::Base, QColor(241, 241, 241));
    coupletText_->setPalette(pal);
    coupletText_->viewport()->setCursor(Qt::ArrowCursor);
    // The text box breaks lines at CR LF; the document wants bare line feeds.
    coupletText_->setPlainText(
        qs(texts::kCouplet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Lies wholly left of the client area: it only catches the keys.
    keyCatcher_ = new QLineEdit(QStringLiteral("Text2"), c);
    keyCatcher_->setObjectName(QStringLiteral("keyCatcher"));
    keyCatcher_->setGeometry(twips(-480, 1440, 255, 285));
    setTabOrder(coupletText_, keyCatcher_);
    // The focus rests on the key catcher while the couplet shows: a reader says the couplet
    // there, and as the window's description when it opens.
    const QString couplet = coupletText_->toPlainText().simplified();
    keyCatcher_->setAccessibleName(couplet);
    setAccessibleDescription(couplet);

    coupletText_->installEventFilter(this);
    coupletText_->viewport()->installEventFilter(this);
    keyCatcher_->installEventFilter(this);
    c->installEventFilter(this);
}

bool CoupletWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == coupletText_ && type == QEvent::FocusIn) {
        form_.sideWindowEvent([this] { form_.coupletForm.coupletTextGotFocus(); });
        if (form_.coupletForm.focus() == CoupletForm::Focus::KeyCatcher)
            keyCatcher_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (watched == keyCatcher_ && type == QEvent::KeyPress) {
        form_.sideWindowEvent([this] { form_.coupletForm.keyDownKeyCatcher(); });
        return true;
    }
    const bool onCoupletText = watched == coupletText_->viewport();
    if ((onCoupletText || watched == client()) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* surface = static_cast<QWidget*>(watched);
        if (type == QEvent::MouseButtonPress) {
            pressedOn_ = surface;
            // A click on the text gives it the focus, which it hands on at once.
            if (onCoupletText)
                coupletText_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // A click is a press and a release on the same place, with any button.
        const bool click =
            pressedOn_ == surface && surface->rect().contains(e->position().toPoint());
        pressedOn_ = nullptr;
        if (click && onCoupletText)
            form_.sideWindowEvent([this] { form_.coupletForm.clickCoupletText(); });
        else if (click)
            form_.sideWindowEvent([this] { form_.coupletForm.clickBackground(); });
        return true;
    }
    return false;
}

} // namespace telvira
