// SPDX-License-Identifier: GPL-3.0-or-later
// The reading pane drawn straight from the pane model: the text stays in the model and only the
// blocks on screen are laid out, each as the plain text view lays out its blocks, so that it
// draws the same pixels without a text document of its own.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QTextLayout>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/form/ReadingPane.h"
#include "qt/mainwindow/PaneMapping.h"
#include "qt/mainwindow/PaneSpans.h"
#include "qt/mainwindow/PaneViewSurface.h"

class QMenu;

namespace telvira {

class PaneScreenView : public QAbstractScrollArea, public PaneSurface {
    Q_OBJECT

public:
    // As the document pane: appended text waits at most this long for a flush while a loop
    // yields, and a flush takes at most this many model units, so that the scroll bar's line
    // counts grow as the document pane's do.
    static constexpr int kFlushIntervalMs = 16;
    static constexpr size_t kAppendUnits = size_t(1) << 18;
    // Text size in points, for this run only: Ctrl + wheel, Ctrl + +, Ctrl + - and Ctrl + 0.
    static constexpr qreal kDefaultTextSize = 8.25;
    static constexpr qreal kSmallestTextSize = 8;
    static constexpr qreal kLargestTextSize = 36;

    explicit PaneScreenView(ReadingPane& model, QWidget* parent = nullptr);
    ~PaneScreenView() override;

    void flushIfDue() override;
    void flush() override;
    bool hasPendingWork() const override;
    QAbstractScrollArea* area() override { return this; }
    void setMenuEntries(std::function<void(QMenu&, size_t)> add) override {
        addMenuEntries = std::move(add);
    }
    std::function<void(QMenu&, size_t)> menuEntries() const override { return addMenuEntries; }
    QString shownText() const override { return text(0, documentLength()); }
    void showModelPosition(size_t modelPosition) override {
        setSelection(static_cast<int>(mapping_.toDocument(modelPosition)),
                     static_cast<int>(mapping_.toDocument(modelPosition)));
    }
    QRect caretRectangle() const override { return caretRect(position_); }
    const PaneMapping& mapping() const { return mapping_; }

    qreal textSize() const override { return textSize_; }
    void setTextSize(qreal points);
    void growText();
    void shrinkText();

    // The caret and the selection's other end, in document positions (a line break is one).
    int position() const { return position_; }
    int anchor() const { return anchor_; }
    int selectionStart() const { return std::min(anchor_, position_); }
    int selectionEnd() const { return std::max(anchor_, position_); }
    // Moves the caret there and scrolls it into view.
    void setSelection(int anchor, int position);
    void selectAll();
    void copy() const;
    // Characters the view shows, without the last block's end.
    int documentLength() const { return static_cast<int>(mapping_.documentLength()); }
    QString text(int from, int to) const;

    // Where a document position is drawn, in the viewport; and the position under a point.
    QRect caretRect(int documentPosition) const;
    int positionAt(QPoint viewportPoint) const;
    size_t modelPositionAt(QPoint viewportPoint) const;
    size_t caretModelPosition() const override;
    // Scrolls as little as needed to show a document position.
    void ensureVisible(int documentPosition);

    std::function<void(QMenu& menu, size_t modelPosition)> addMenuEntries;
    // Copy and select all, as Qt's own text menus have them.
    QMenu* createStandardContextMenu();

    // For screen readers, as the document pane gives them: the run of one colour around a
    // position within its block, the line on screen around it (the last line of a block ends
    // after its break), and the next or previous hit selected and shown.
    using ColourRun = PaneColourRun;
    ColourRun colourRunAt(int documentPosition) const;
    struct TextRange {
        int start = 0;
        int end = 0;
    };
    TextRange visualLineAt(int documentPosition) const;
    bool selectNextColourRun(bool forward);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A span's colour as drawn on the pane's ground.
    QColor shownColour(uint32_t bgr) const;
    void onChange(const PaneChange& change);
    void rebuild();
    void appendPending();
    size_t chunkEnd(size_t from) const;
    void flushWhenIdle();
    void markStale(size_t block);
    size_t blockNear(size_t modelPosition);
    void refreshVisible();

    // Line counts per block: one for a block not laid out, as the scroll bar counts it.
    int lineCount() const { return totalLines_; }
    int firstLineOf(size_t block) const;
    size_t blockOfLine(int line) const;
    void setLines(size_t block, int lines);
    void resetLines(bool keepCounts);

    size_t blockCount() const { return mapping_.blockCount(); }
    QTextLayout* layoutOf(size_t block) const;
    QList<QTextLayout::FormatRange> formatsOf(size_t block) const;
    QRectF blockRect(size_t block) const;
    // A block's place below the top block's top.
    QRectF blockGeometry(size_t block) const;
    size_t blockOfPosition(int documentPosition) const;
    int blockPosition(size_t block) const;
    int blockTextLength(size_t block) const;

    qreal verticalOffset(size_t block, int line) const;
    qreal verticalOffset() const { return verticalOffset(topBlock_, topLine_) + fracture_; }
    void adjustScrollbars();
    void setTopLine(int line);
    void setTopBlock(size_t block, int line);
    void restartBlink();
    // Screen readers learn of the caret's move and of the selection.
    void tellReaders(int caretWas, bool selectedBefore);
    void moveCaret(int to, bool keepAnchor);
    int lineMove(int from, int lines) const;
    int wordMove(int from, bool forward) const;
    TextRange wordAt(int position) const;

    ReadingPane& model_;
    PaneMapping mapping_;
    std::vector<int> lines_;
    std::vector<int> tree_; // Fenwick sums over lines_
    int totalLines_ = 0;
    mutable std::unordered_map<size_t, std::unique_ptr<QTextLayout>> layouts_;
    QTextOption option_;
    qreal textWidth_ = 0;
    size_t topBlock_ = 0;
    int topLine_ = 0;
    qreal fracture_ = 0; // of a pixel, left over from the last scroll
    int anchor_ = 0;
    int position_ = 0;
    qreal caretX_ = -1; // kept over Up and Down
    bool caretOn_ = false;
    QBasicTimer blink_;
    QBasicTimer dragScroll_;
    QPoint dragAt_;
    QElapsedTimer sinceDoubleClick_;
    std::vector<size_t> dirty_; // coloured since the last flush
    std::vector<char> stale_;   // per block: coloured since it was last laid out
    size_t staleCount_ = 0;
    size_t longestSpan_ = 0;
    size_t colouredBlock_ = 0; // where the last colouring began
    QElapsedTimer sinceFlush_;
    QBasicTimer dueFlush_; // a flush put off by flushIfDue still comes when it is due
    qreal textSize_ = kDefaultTextSize;
    int wheelRest_ = 0;
    bool idleFlushPosted_ = false;
    bool adjusting_ = false;
    bool guessRange_ = false;    // a flush is putting new text up
    bool exactRangeDue_ = false; // the scroll range is a guess until the next paint is done
};

} // namespace telvira
