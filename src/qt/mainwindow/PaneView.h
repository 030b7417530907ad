// The reading pane on screen: a read-only plain text view that follows the pane model's change
// notices, appending and colouring without rebuilding its document.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <vector>

#include "core/form/ReadingPane.h"
#include "qt/mainwindow/PaneMapping.h"

namespace telvira {

class PaneHighlighter;

class PaneView : public QPlainTextEdit {
    Q_OBJECT

public:
    // Appended text waits at most this long for the next flush while a loop yields.
    static constexpr int kFlushIntervalMs = 5;

    explicit PaneView(ReadingPane& model, QWidget* parent = nullptr);
    ~PaneView() override;

    // Called at every yield: puts buffered appends and colourings into the document when the
    // last flush is old enough.
    void flushIfDue();
    // Puts everything buffered into the document now.
    void flush();
    bool hasPendingWork() const;

    const PaneMapping& mapping() const { return mapping_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onChange(const PaneChange& change);
    void rebuild();
    void appendPending();
    // Re-lays out the coloured blocks that are on screen. Laying out a block is what colouring
    // costs, so blocks off screen wait until they scroll into view.
    void refreshVisible();

    ReadingPane& model_;
    PaneMapping mapping_;
    PaneHighlighter* highlighter_;
    std::vector<size_t> dirtyBlocks_;
    std::vector<char> stale_; // per block: coloured in the model, not yet on screen
    size_t staleCount_ = 0;
    size_t longestSpan_ = 0;
    QElapsedTimer sinceFlush_;
};

} // namespace telvira
