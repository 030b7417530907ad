// Reading pane view: coalesced appends, per-block colouring, Ctrl+Home to the top.
#include "qt/mainwindow/PaneView.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "qt/widgets/Fonts.h"

namespace telvira {

// Draws the model's coloured spans block by block, so colouring costs what it touches.
class PaneHighlighter : public QSyntaxHighlighter {
public:
    PaneHighlighter(QTextDocument* doc, const ReadingPane& model, const PaneMapping& mapping,
                    const size_t& longestSpan)
        : QSyntaxHighlighter(doc), model_(model), mapping_(mapping), longestSpan_(longestSpan) {}

protected:
    void highlightBlock(const QString& text) override {
        const auto& spans = model_.spans();
        if (spans.empty())
            return;
        const size_t block = static_cast<size_t>(currentBlock().blockNumber());
        if (block >= mapping_.blockCount())
            return;
        const size_t start = mapping_.blockStart(block);
        const size_t end = start + static_cast<size_t>(text.size());
        // Spans are ordered by start; one that starts earlier reaches in by less than the
        // longest span.
        const size_t from = start > longestSpan_ ? start - longestSpan_ : 0;
        auto it = std::lower_bound(spans.begin(), spans.end(), from,
                                   [](const ColourSpan& s, size_t p) { return s.start < p; });
        for (; it != spans.end() && it->start < end; ++it) {
            const size_t a = std::max(it->start, start);
            const size_t b = std::min(it->start + it->length, end);
            if (a < b)
                setFormat(static_cast<int>(a - start), static_cast<int>(b - a),
                          colourOf(it->colour));
        }
    }

private:
    static QColor colourOf(uint32_t bgr) {
        return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                      static_cast<int>((bgr >> 16) & 0xFF));
    }

    const ReadingPane& model_;
    const PaneMapping& mapping_;
    const size_t& longestSpan_;
};

PaneView::PaneView(ReadingPane& model, QWidget* parent)
    : QPlainTextEdit(parent), model_(model),
      highlighter_(new PaneHighlighter(document(), model, mapping_, longestSpan_)) {
    setReadOnly(true);
    // Keyboard reading too: arrows, pages and Ctrl+Home move the caret.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFont(fonts::window());
    document()->setUndoRedoEnabled(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    setPalette(pal);

    QPointer<PaneView> self(this);
    model_.changed.add([self](const PaneChange& change) {
        if (self)
            self->onChange(change);
    });
    // When the event loop is about to wait, no yielding loop is running: show what is left.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &PaneView::flush);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshVisible(); });
    sinceFlush_.start();
    rebuild();
}

PaneView::~PaneView() = default;

bool PaneView::hasPendingWork() const {
    return mapping_.modelLength() < model_.text().size() || !dirtyBlocks_.empty();
}

void PaneView::onChange(const PaneChange& change) {
    switch (change.kind) {
    case PaneChange::Kind::Replaced:
        rebuild();
        break;
    case PaneChange::Kind::Appended:
        break; // taken at the next flush
    case PaneChange::Kind::Coloured: {
        appendPending(); // the span may lie in text not yet in the document
        longestSpan_ = std::max(longestSpan_, change.length);
        const size_t first = mapping_.blockAt(change.from);
        const size_t last = mapping_.blockAt(change.from + (change.length ? change.length - 1 : 0));
        for (size_t b = first; b <= last; ++b)
            dirtyBlocks_.push_back(b);
        break;
    }
    }
}

void PaneView::rebuild() {
    dirtyBlocks_.clear();
    stale_.clear();
    staleCount_ = 0;
    longestSpan_ = 0;
    mapping_.reset();
    const std::u16string shown = mapping_.take(model_.text(), 0);
    setPlainText(QString::fromStdU16String(shown));
}

void PaneView::appendPending() {
    const std::u16string& text = model_.text();
    if (mapping_.modelLength() >= text.size())
        return;
    const std::u16string addition = mapping_.take(text, mapping_.modelLength());
    if (addition.empty())
        return;
    // Text added at the caret would drag the caret, and with it the view, to the end.
    const int caret = textCursor().position();
    const int anchor = textCursor().anchor();
    const int scrolled = verticalScrollBar()->value();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdU16String(addition));
    if (textCursor().position() != caret || textCursor().anchor() != anchor) {
        QTextCursor kept(document());
        kept.setPosition(anchor);
        kept.setPosition(caret, QTextCursor::KeepAnchor);
        setTextCursor(kept);
        verticalScrollBar()->setValue(scrolled);
    }
}

void PaneView::flushIfDue() {
    if (!hasPendingWork() || sinceFlush_.elapsed() < kFlushIntervalMs)
        return;
    flush();
}

void PaneView::flush() {
    if (!hasPendingWork())
        return;
    appendPending();
    for (size_t b : dirtyBlocks_) {
        if (b >= stale_.size())
            stale_.resize(std::max(b + 1, mapping_.blockCount()), 0);
        staleCount_ += !stale_[b];
        stale_[b] = 1;
    }
    dirtyBlocks_.clear();
    refreshVisible();
    sinceFlush_.restart();
}

void PaneView::refreshVisible() {
    if (staleCount_ == 0)
        return;
    const qreal bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > bottom)
            break;
        const auto n = static_cast<size_t>(block.blockNumber());
        if (n < stale_.size() && stale_[n]) {
            stale_[n] = 0;
            --staleCount_;
            highlighter_->rehighlightBlock(block);
        }
    }
}

void PaneView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    refreshVisible();
}

void PaneView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home && (event->modifiers() & Qt::ControlModifier)) {
        moveCursor(QTextCursor::Start);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace telvira
