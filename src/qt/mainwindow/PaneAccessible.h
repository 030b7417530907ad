// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the reading pane: read-only text whose hits carry their colour
// as a text attribute.
#pragma once

namespace telvira {

// Safe to call more than once.
void installPaneAccessibility();

} // namespace telvira
