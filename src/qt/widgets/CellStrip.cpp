// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts one picture strip into equal cells (rows by columns) and hands out the picture of a cell.
#include "qt/widgets/CellStrip.h"

namespace telvira {

CellStrip::CellStrip(const QImage& strip, int rows, int cols) {
    setImage(strip, rows, cols);
}

void CellStrip::setImage(const QImage& strip, int rows, int cols) {
    m_cells.clear();
    m_rows = rows > 0 ? rows : 0;
    m_cols = cols > 0 ? cols : 0;
    m_cellWidth = m_cols ? strip.width() / m_cols : 0;
    m_cellHeight = m_rows ? strip.height() / m_rows : 0;
    if (strip.isNull() || m_cellWidth == 0 || m_cellHeight == 0)
        return;
    // Palette strips are widened once here so every later copy is a plain 32-bit blit.
    const QImage wide = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_cells.reserve(m_rows * m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            m_cells.append(wide.copy(c * m_cellWidth, r * m_cellHeight, m_cellWidth, m_cellHeight));
}

QImage CellStrip::cell(int index) const {
    if (index < 0 || index >= m_cells.size())
        return {};
    return m_cells.at(index);
}

} // namespace telvira
