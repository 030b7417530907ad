// SPDX-License-Identifier: GPL-3.0-or-later
// The compare grid's model and its cells' drawing.
#include "qt/compare/CompareTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace telvira {

namespace {

// The length is passed along, so the view needs no terminating NUL, and the QString holds its own
// copy. UTF-16 units keep their positions, which paint() relies on for the colour runs.
QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Lays the text out in lines of `width`; returns the height taken.
qreal layOut(QTextLayout& layout, qreal width) {
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    qreal y = 0;
    // createLine() gives an invalid line once the text is used up. The width has to be set before
    // the height is read, since it decides what the line holds.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

CompareTable::CompareTable(CompareForm& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {
    replaced();
}

// A table has no tree below its cells, so a valid parent has no rows. The count is the one last
// announced to the views, not the form's current one.
int CompareTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int CompareTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant CompareTable::data(const QModelIndex& index, int role) const {
    // Checked against the announced counts, so an index from outside them never reaches the form.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    const auto r = static_cast<size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // a long search list cuts its rows at two lines
        return qs(form_.cell(r, static_cast<size_t>(index.column())).text);
    // The speech is that of the whole row, whichever column is asked about.
    case Qt::AccessibleTextRole:
        return qs(form_.rowSpeech(r));
    default:
        return {};
    }
}

QVariant CompareTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < columns_ ? qs(form_.columnName(static_cast<size_t>(section))) : QVariant();
    return section < rows_ ? qs(form_.rowHeading(static_cast<size_t>(section))) : QVariant();
}

// Call it after the form has changed. The counts are reread between the begin and end calls, so
// views drop their old indexes along with the old sizes.
void CompareTable::replaced() {
    beginResetModel();
    rows_ = static_cast<int>(form_.rowCount());
    columns_ = static_cast<int>(form_.columnCount());
    endResetModel();
}

// For rows added at the end with the columns unchanged; a form that shrank or was refilled needs
// replaced(). The last row given to beginInsertRows is inclusive: going from 20 rows to 50
// announces 20 to 49.
void CompareTable::appended() {
    const int now = static_cast<int>(form_.rowCount());
    if (now <= rows_)
        return;
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
}

void CompareCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // With the text gone the style draws only the rest of the item, such as the background and
    // selection; the text is drawn below with its coloured runs.
    o.text.clear();
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);

    const auto cell =
        form_.cell(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()));
    QTextLayout layout(qs(cell.text), o.font);
    if (!cell.runs.empty()) {
        QList<QTextLayout::FormatRange> formats;
        for (const ColourRun& run : cell.runs) {
            QTextLayout::FormatRange f;
            f.start = static_cast<int>(run.start);
            f.length = static_cast<int>(run.length);
            f.format.setForeground(QColor(255, 0, 0)); // the pane's red
            formats.append(f);
        }
        layout.setFormats(formats);
    }
    // The side margins match the width sizeHint() measures with, so the lines break here where
    // they broke there. Change both together.
    const QRect box = o.rect.adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2);
    layOut(layout, box.width());
    const bool selected = o.state & QStyle::State_Selected;
    QPalette::ColorGroup group =
        o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    // This pen colours only text outside the runs, whose own foreground stays red even in a
    // selected cell. A cell that is not present gets the disabled colour, selected or not.
    QColor ink = o.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (!cell.present)
        ink = o.palette.color(QPalette::Disabled, QPalette::Text);
    painter->save();
    // Text taller than its row is cut at the cell's edge instead of running over the next row.
    painter->setClipRect(o.rect);
    painter->setPen(ink);
    layout.draw(painter, box.topLeft());
    painter->restore();
}

QSize CompareCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto cell =
        form_.cell(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()));
    const QWidget* widget = option.widget;
    // A wrapping table gives the column's width in the rect.
    int width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); width <= 0 && view)
        width = view->visualRect(index).width();
    // The floor leaves at least 6 * kMargin for the text after the margins, even when neither the
    // rect nor the view gives a usable width.
    width = std::max(width, 8 * kMargin);
    QTextLayout layout(qs(cell.text), option.font);
    const qreal height = layOut(layout, width - 2 * kMargin);
    // Rounded up so that a fraction of a pixel does not cut the last line: a height of 40.2 counts
    // as 41, plus the margin.
    return {width, static_cast<int>(std::ceil(height)) + kMargin};
}

} // namespace telvira
