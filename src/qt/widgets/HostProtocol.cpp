// SPDX-License-Identifier: GPL-3.0-or-later
// Event argument codes, key numbers and saved-layout look-up.
#include "qt/widgets/HostProtocol.h"

#include <utility>

namespace telvira {

// Translates Qt input into the numbers a host receives. A pointer event becomes one report of
// button mask, shift mask and position; a key goes through ranges first, then a table, then a
// masked fallback. Nothing here keeps state, so the functions can be called in any order.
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

short virtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<short>(key); // same numbers in both schemes
    // F5 gives 0x70 + 4 = 0x74. Without this range F1, 0x01000030 in Qt, would reach the mask at
    // the end and come out as 0x30, the number of the digit 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<short>(0x70 + (key - Qt::Key_F1));
    // Several keys may share a number: Tab and Backtab both give 0x09, Return and Enter both 0x0D,
    // so a host cannot tell them apart by this value.
    static constexpr std::pair<int, short> named[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},
        {Qt::Key_Clear, 0x0C},     {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
        {Qt::Key_Print, 0x2C},     {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
        {Qt::Key_Asterisk, 0x6A},  {Qt::Key_Plus, 0x6B},     {Qt::Key_Minus, 0x6D},
        {Qt::Key_Slash, 0x6F},     {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91},
        {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE},
    };
    for (const auto& [qtKey, vk] : named)
        if (qtKey == key)
            return vk;
    // Keeping the low 15 bits means the result fits a short and is never negative.
    return static_cast<short>(key & 0x7FFF);
}

PointerReport pointerReport(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF at) {
    // The casts are required: brace initialisation rejects narrowing qreal to float.
    return {buttonCode(buttons), shiftCode(mods), static_cast<float>(at.x()),
            static_cast<float>(at.y())};
}

QVariant savedValue(const QVariantMap& bag, const QString& name, const QVariant& fallback) {
    // Walks in key order and returns the first match, since the map's own lookup is
    // case-sensitive.
    for (auto it = bag.constBegin(); it != bag.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return fallback;
}

} // namespace telvira
