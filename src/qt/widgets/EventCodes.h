// The numbers the controls' events carry for mouse buttons and shift keys, and the look-up of
// a saved layout value, shared by the skinned controls and the windows that host them.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace telvira {

// Left 1, right 2, middle 4, OR-ed together.
short buttonCode(Qt::MouseButtons buttons);
// Shift 1, Ctrl 2, Alt 4, OR-ed together.
short shiftCode(Qt::KeyboardModifiers mods);
// Names in a saved layout are matched without regard to case.
QVariant savedValue(const QVariantMap& bag, const QString& name, const QVariant& fallback);

} // namespace telvira
