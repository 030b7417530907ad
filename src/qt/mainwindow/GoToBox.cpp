// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to box.
#include "qt/mainwindow/GoToBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/text/Texts.h"

namespace telvira {
namespace {

// Takes a typed reference and hands it to the follow callback at Enter. The box filters its edit's
// key events, so Enter and Escape are handled here before the edit sees them. An empty answer
// closes the box; any other answer is shown under the edit, and the box stays open. focusBefore_
// carries the earlier focus from open to close.
QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

GoToBox::GoToBox(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("goToBox"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("goToEdit"));
    edit_->setPlaceholderText(qs(texts::kGoToHint));
    edit_->setAccessibleName(qs(texts::kGoToName));
    edit_->installEventFilter(this);
    layout->addWidget(edit_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("goToMessage"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);
    // textEdited comes from the user's typing and not from setText, so a problem stays shown until
    // the text is edited.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        message_->hide();
        edit_->setAccessibleDescription({});
    });
    hide();
}

void GoToBox::open() {
    // Opening the box again while it is visible keeps the first saved widget; otherwise the edit
    // itself could be saved as the place to return to.
    if (!isVisible())
        focusBefore_ = QApplication::focusWidget();
    message_->hide();
    adjustSize();
    show();
    raise();
    edit_->selectAll();
    edit_->setFocus(Qt::ShortcutFocusReason);
}

void GoToBox::close() {
    hide();
    // The QPointer is null if the widget was deleted meanwhile, and a hidden widget is passed
    // over.
    if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

void GoToBox::enter() {
    // With no callback set the answer is empty, so the box closes as if the reference was
    // followed.
    const std::u16string problem = follow ? follow(edit_->text().toStdU16String()) : u"";
    if (problem.empty()) {
        // The reader's choice has put the focus where a choice in the selectors puts it.
        focusBefore_ = nullptr;
        close();
        return;
    }
    message_->setText(qs(problem));
    // A screen reader reads it with the line, where the focus stays.
    edit_->setAccessibleDescription(qs(problem));
    message_->show();
    adjustSize();
    edit_->selectAll();
}

bool GoToBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enter();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace telvira
