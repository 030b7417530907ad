// SPDX-License-Identifier: GPL-3.0-or-later
// The window's typefaces in one place: the named faces where installed, else close free ones.
#pragma once

#include <QFont>

namespace telvira::fonts {

enum class Face { Verdana, MsSansSerif, System };

// A face at a size in points of a 96-dpi desktop; the size is set in pixels so text keeps its
// place in the pixel layout whatever the screen's own dots per inch.
QFont font(Face face, qreal points, bool bold = false);

// The main window's own font (Verdana 8.25) and the sizes its elements name.
inline QFont window() {
    return font(Face::Verdana, 8.25);
}
inline QFont windowBold() {
    return font(Face::Verdana, 8.25, true);
}
inline QFont caption() {
    return font(Face::MsSansSerif, 8.25);
}
inline QFont title() {
    return font(Face::System, 9.75, true);
}
inline QFont busyMessage() {
    return font(Face::Verdana, 14.25);
}

// The family actually used for a face.
QString family(Face face);

// Reads the font database and loads the faces the main window lays out at once, so that its
// first layout finds them ready.
void loadWindowFaces();

} // namespace telvira::fonts
