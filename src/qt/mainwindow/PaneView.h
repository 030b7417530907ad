// SPDX-License-Identifier: GPL-3.0-or-later
// The reading pane over a text document: a read-only plain text view that follows the pane
// model's change notices, appending and colouring without rebuilding its document. The window
// draws its pane with PaneScreenView; this one stays as what that is measured against.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <functional>
#include <optional>
#include <vector>

#include "core/form/ReadingPane.h"
#include "qt/mainwindow/PaneMapping.h"
#include "qt/mainwindow/PaneSpans.h"
#include "qt/mainwindow/PaneViewSurface.h"

class QMenu;

namespace telvira {

class PaneView : public QPlainTextEdit, public PaneSurface {
    Q_OBJECT

public:
    // Appended text waits at most this long for the next flush while a loop yields.
    static constexpr int kFlushIntervalMs = 5;
    // Model units a flush puts into the document, a few milliseconds' work: a long text goes
    // in over several flushes, so no single one keeps the event loop waiting.
    static constexpr size_t kAppendUnits = size_t(1) << 18;

    explicit PaneView(ReadingPane& model, QWidget* parent = nullptr);
    ~PaneView() override;

    // Called at every yield: puts buffered appends and colourings into the document when the
    // last flush is old enough.
    void flushIfDue() override;
    // Puts buffered colourings into the document, and appended text up to kAppendUnits.
    void flush() override;
    bool hasPendingWork() const override;
    QAbstractScrollArea* area() override { return this; }
    void setMenuEntries(std::function<void(QMenu&, size_t)> add) override {
        addMenuEntries = std::move(add);
    }
    std::function<void(QMenu&, size_t)> menuEntries() const override { return addMenuEntries; }
    QString shownText() const override;
    void showModelPosition(size_t modelPosition) override;
    QRect caretRectangle() const override { return cursorRect(); }

    const PaneMapping& mapping() const { return mapping_; }

    // Text size in points, for this run only: Ctrl + wheel, Ctrl + +, Ctrl + - and Ctrl + 0.
    static constexpr qreal kDefaultTextSize = 8.25;
    static constexpr qreal kSmallestTextSize = 8;
    static constexpr qreal kLargestTextSize = 36;
    qreal textSize() const override { return textSize_; }
    void setTextSize(qreal points);
    void growText();
    void shrinkText();

    // The model position of a point in the viewport, or of the caret.
    size_t modelPositionAt(QPoint viewportPoint) const;
    size_t caretModelPosition() const override;
    // The run of uniform colour around a document position, within its block: the span's
    // colour, or none where the text has the pane's own.
    using ColourRun = PaneColourRun;
    ColourRun colourRunAt(int documentPosition) const;
    // The line on screen around a document position: a wrapped line is several. The last line
    // of a block ends after its break.
    struct TextRange {
        int start = 0;
        int end = 0;
    };
    TextRange visualLineAt(int documentPosition) const;
    // Selects the next coloured run after the selection, or the one before it, and shows it;
    // false when there is none.
    bool selectNextColourRun(bool forward);
    // The program's own entries for the pane's standard context menu, given the model position
    // the menu was opened on (the pointer's, or the caret's from the keyboard).
    std::function<void(QMenu& menu, size_t modelPosition)> addMenuEntries;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Copies the model's text: the cuts of long lines are no line breaks of it.
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A span's colour as drawn on the pane's ground.
    QColor shownColour(uint32_t bgr) const;
    void onChange(const PaneChange& change);
    void rebuild();
    // Puts the next kAppendUnits of text not yet in the document at its end.
    void appendPending();
    size_t chunkEnd(size_t from) const;
    // When the event loop is about to wait: flushes, and comes back for what is left.
    void flushWhenIdle();
    // Re-lays out the coloured blocks that are on screen. Laying out a block is what colouring
    // costs, so blocks off screen wait until they scroll into view.
    void refreshVisible();
    size_t modelPositionOf(int documentPosition) const;
    // Gives a block the formats of the model's spans over it.
    void drawSpans(const QTextBlock& block);

    ReadingPane& model_;
    PaneMapping mapping_;
    std::vector<size_t> dirtyBlocks_;
    std::vector<char> stale_; // per block: coloured in the model, not yet on screen
    size_t staleCount_ = 0;
    size_t longestSpan_ = 0;
    QElapsedTimer sinceFlush_;
    qreal textSize_ = kDefaultTextSize;
    int wheelRest_ = 0; // wheel turn not yet a whole step
    bool idleFlushPosted_ = false;
};

} // namespace telvira
