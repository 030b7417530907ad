// SPDX-License-Identifier: GPL-3.0-or-later
// The information window (InfoForm) on screen.
#include "qt/sidewindows/InfoWindow.h"

#include "core/form/MainForm.h"
#include "core/text/Texts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace telvira {

InfoWindow::InfoWindow(MainForm& form, QWidget* parent)
    : SideWindowFrame(parent, "infoWindow", QSize(px(9555), px(7200)), false,
                      QColor(240, 240, 240)),
      form_(form) {
    setWindowTitle(qs(texts::kInfoWindowTitle));
    // Closed from outside, it ends the program, as any key does.
    setCloseAction([this] { form_.sideWindowEvent([this] { form_.infoForm.keyDown(); }); });
    // A little larger than the window, so its right and bottom edges are cut off.
    picture_ = makeLabel(client(), "photo", twips(0, 0, 9615, 7215), {});
    picture_->setPixmap(QPixmap(QStringLiteral(":/assets/photo.jpg")));
    picture_->setFocusPolicy(Qt::StrongFocus);
    picture_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_)
        return false;
    switch (event->type()) {
    // Caught before the focus chain can take Tab and the like for itself.
    case QEvent::KeyPress:
        form_.sideWindowEvent([this] { form_.infoForm.keyDown(); });
        return true;
    case QEvent::MouseButtonPress:
        pressed_ = true;
        return true;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool click = pressed_ && picture_->rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click)
            form_.sideWindowEvent([this] { form_.infoForm.clickPhoto(); });
        return true;
    }
    default:
        return false;
    }
}

void InfoWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    form_.sideWindowEvent([this] { form_.infoForm.keyDown(); });
}

} // namespace telvira
