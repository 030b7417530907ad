// SPDX-License-Identifier: GPL-3.0-or-later
// What a host of the skinned controls sees: the dispatch identities of their events and
// properties, the numbers the events carry, the desktop's key numbers, and the look-up of a
// saved layout value. The controls' Qt surface (clicked(), caption()) needs none of it.
#pragma once

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace telvira {

namespace dispatch {

// Shared by both controls.
enum Common : int {
    Click = -600,
    MouseDown = -605,
    MouseMove = -606,
    MouseUp = -607,
    MouseOut = 1,
    Enabled = -514,
};
// The push button's own.
enum Button : int {
    KeyDown = -602,
    KeyPress = -603,
    KeyUp = -604,
    Caption = -518,
    Font = -512,
};

} // namespace dispatch

// Left 1, right 2, middle 4, OR-ed together.
short buttonCode(Qt::MouseButtons buttons);
// Shift 1, Ctrl 2, Alt 4, OR-ed together.
short shiftCode(Qt::KeyboardModifiers mods);
// Hosts expect the desktop's virtual-key numbers, not Qt's key enumeration.
short virtualKey(int key);

// A mouse event's arguments as a host gets them.
struct PointerReport {
    short button;
    short shift;
    float x;
    float y;
};
PointerReport pointerReport(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF at);

// Names in a saved layout are matched without regard to case.
QVariant savedValue(const QVariantMap& bag, const QString& name, const QVariant& fallback);

} // namespace telvira
