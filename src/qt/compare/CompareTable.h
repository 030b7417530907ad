// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window's grid: CompareForm's rows and columns as a Qt table model, and the
// delegate that draws a cell's text with the search word in red.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "core/compare/CompareForm.h"

namespace telvira {

class CompareTable : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CompareTable(CompareForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the cell's text; a screen reader's text: the whole row, verse number first.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The form's rows replaced, and appended.
    void replaced();
    void appended();

private:
    CompareForm& form_;
    int rows_ = 0, columns_ = 0;
};

class CompareCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CompareCellDelegate(CompareForm& form, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kMargin = 4;

private:
    CompareForm& form_;
};

} // namespace telvira
