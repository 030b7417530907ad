// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: a label that a screen reader knows as the window's status bar.
#pragma once

#include <QLabel>

#include "qt/widgets/Accessibility.h"

namespace telvira {

class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent = nullptr) : QLabel(parent) { installAccessibility(); }
};

} // namespace telvira
