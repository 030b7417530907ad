// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the last search's hits counted chapter by chapter: a row per chapter with hits;
// Enter or a double click on a row shows that chapter's first hit in the pane.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "core/search/HitsPerChapter.h"

class QLabel;
class QTreeWidget;

namespace telvira {

class ChapterCountsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChapterCountsWindow(QWidget* parent);

    // Fills the list anew; with no rows it says that a search comes first.
    void showCounts(const std::vector<ChapterHits>& counts);
    // Called with a row's firstHit when the row is chosen.
    std::function<void(size_t panePosition)> chosen;
    QTreeWidget* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose();

    QTreeWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
    std::vector<ChapterHits> counts_;
};

} // namespace telvira
