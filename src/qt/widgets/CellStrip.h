// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts one picture strip into equal cells (rows by columns) and hands out the picture of a cell.
// Both skinned controls draw from such a strip.
#pragma once

#include <QImage>
#include <QList>

namespace telvira {

class CellStrip {
public:
    CellStrip() = default;
    CellStrip(const QImage& strip, int rows, int cols);

    // Cells are numbered row by row from the top left, starting at 0.
    void setImage(const QImage& strip, int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int count() const { return static_cast<int>(m_cells.size()); }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    bool isNull() const { return m_cells.isEmpty(); }

    // An index outside the strip gives a null image.
    QImage cell(int index) const;

private:
    int m_rows = 0;
    int m_cols = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    QList<QImage> m_cells;
};

} // namespace telvira
