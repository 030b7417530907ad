// SPDX-License-Identifier: GPL-3.0-or-later
// The counts-per-chapter window.
#include "qt/mainwindow/ChapterCountsWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/text/Texts.h"

namespace telvira {
namespace {

// Lists hit counts by chapter in a window of its own and passes the chosen row's first hit to the
// chosen callback. showCounts keeps a copy of the counts and adds one row for each in the same
// order, so a row's index is also its index in counts_. choose relies on that match, so sorting
// the list or changing counts_ alone would lead to the wrong chapter.
QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

ChapterCountsWindow::ChapterCountsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("chapterCountsWindow"));
    setWindowTitle(qs(texts::kChapterCountsTitle));
    auto* layout = new QVBoxLayout(this);
    empty_ = new QLabel(qs(texts::kChapterCountsEmpty), this);
    empty_->setObjectName(QStringLiteral("chapterCountsEmpty"));
    layout->addWidget(empty_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("chapterCounts"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({qs(texts::kChapterColumn), qs(texts::kCountColumn)});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // The last section's own stretch is turned off so that the count column stays as wide as its
    // contents and the first column takes the rest.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->setAccessibleName(qs(texts::kChapterCountsTitle));
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { choose(); });
    resize(360, 420);
}

void ChapterCountsWindow::showCounts(const std::vector<ChapterHits>& counts) {
    counts_ = counts;
    list_->clear();
    for (const ChapterHits& c : counts_) {
        auto* row = new QTreeWidgetItem(list_, {qs(c.name), QString::number(c.hits)});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    empty_->setVisible(counts_.empty());
    list_->setVisible(!counts_.empty());
    // A current row lets Enter work at once, without an arrow key first.
    if (!counts_.empty())
        list_->setCurrentItem(list_->topLevelItem(0));
    show();
    raise();
    activateWindow();
    (counts_.empty() ? static_cast<QWidget*>(this) : list_)->setFocus();
}

void ChapterCountsWindow::choose() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // The index is -1 when no row is current, and an unset callback makes the choice do nothing.
    if (row >= 0 && static_cast<size_t>(row) < counts_.size() && chosen)
        chosen(counts_[static_cast<size_t>(row)].firstHit);
}

void ChapterCountsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace telvira
