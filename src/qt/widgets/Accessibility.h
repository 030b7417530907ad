// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the program's own controls: the skinned and caption buttons
// are buttons named by their caption (or glyph) with a press action, the selectors drop-down
// lists named after their captions and entries, the status line a status bar named by its whole
// report, the announcer a notification; the main window is a frame and the side windows are
// dialogs, holding only what they show.
#pragma once

namespace telvira {

// Safe to call more than once; the controls call it as they are made.
void installAccessibility();

} // namespace telvira
