// SPDX-License-Identifier: GPL-3.0-or-later
// The announcer: a notification shown anew for every text, which the reader speaks at once.
#include "qt/widgets/Announcer.h"

#include "qt/widgets/Accessibility.h"

namespace telvira {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    lower();
    hide();
    soon_.setSingleShot(true);
    soon_.setInterval(kSoonMs);
    connect(&soon_, &QTimer::timeout, this, [this] { announce(waiting_); });
}

void Announcer::announce(const QString& text) {
    soon_.stop(); // what is said now is newer news
    if (text.isEmpty())
        return;
    // Showing is what a reader hears for a notification; a name change alone is not spoken.
    hide();
    setAccessibleName(text);
    show();
}

void Announcer::announceSoon(const QString& text) {
    waiting_ = text;
    soon_.start();
}

} // namespace telvira
