// Event argument codes and saved-layout look-up.
#include "qt/widgets/EventCodes.h"

namespace telvira {

// Turns Qt's button and modifier flags into small bit masks, left with middle giving 1 | 4 = 5,
// and finds saved values by name. Flags not tested here add nothing.
short buttonCode(Qt::MouseButtons buttons) {
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftCode(Qt::KeyboardModifiers mods) {
    short code = 0;
    if (mods & Qt::ShiftModifier)
        code |= 1;
    if (mods & Qt::ControlModifier)
        code |= 2;
    if (mods & Qt::AltModifier)
        code |= 4;
    return code;
}

QVariant savedValue(const QVariantMap& bag, const QString& name, const QVariant& fallback) {
    // QVariantMap's own lookup is case-sensitive, hence the walk; with both "Value" and "value"
    // present, the capitalised key sorts first and wins.
    for (auto it = bag.constBegin(); it != bag.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

} // namespace telvira
