// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pane view: coalesced appends, per-block colouring, Ctrl+Home to the top.
#include "qt/mainwindow/PaneView.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

#include "qt/mainwindow/PaneAccessible.h"
#include "qt/mainwindow/PaneSpans.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/HitColour.h"

namespace telvira {

namespace {

QColor colourOf(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

QColor PaneView::shownColour(uint32_t bgr) const {
    // The model's red, or one that keeps its contrast on a desktop's dark or grey ground.
    return hitColourOn(colourOf(bgr), viewport()->palette().color(QPalette::Base));
}

PaneView::PaneView(ReadingPane& model, QWidget* parent) : QPlainTextEdit(parent), model_(model) {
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
    // The pane's ground is the desktop's window colour and its text the window text colour,
    // so a dark palette gives a dark pane; only the hits keep a colour of their own.
    installPaneAccessibility();

    QPointer<PaneView> self(this);
    model_.changed.add([self](const PaneChange& change) {
        if (self)
            self->onChange(change);
    });
    // When the event loop is about to wait, no yielding loop is running: show what is left.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &PaneView::flushWhenIdle);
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
        longestSpan_ = std::max(longestSpan_, change.length);
        // Text not yet in the document is drawn with its colours when it is put in.
        const size_t taken = mapping_.modelLength();
        if (change.length == 0 || change.from >= taken)
            break;
        const size_t first = mapping_.blockAt(change.from);
        const size_t last = mapping_.blockAt(std::min(change.from + change.length, taken) - 1);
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
    // The first part as a whole new text, the rest as appends at the next flushes.
    setPlainText(QString::fromStdU16String(mapping_.take(model_.text().substr(0, chunkEnd(0)), 0)));
}

size_t PaneView::chunkEnd(size_t from) const {
    const std::u16string_view text = model_.text();
    size_t to = text.size() - from > kAppendUnits ? from + kAppendUnits : text.size();
    if (to < text.size() && text[to - 1] >= 0xD800 && text[to - 1] <= 0xDBFF)
        ++to; // a pair goes in whole
    return to;
}

void PaneView::appendPending() {
    const std::u16string_view text = model_.text();
    const size_t from = mapping_.modelLength();
    if (from >= text.size())
        return;
    const std::u16string addition = mapping_.take(text.substr(0, chunkEnd(from)), from);
    if (addition.empty())
        return;
    // Text added at the caret would drag the caret, and with it the view, to the end.
    const int caret = textCursor().position();
    const int anchor = textCursor().anchor();
    const int scrolled = verticalScrollBar()->value();
    const int lastBlock = document()->blockCount() - 1;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdU16String(addition));
    if (!model_.spans().empty()) {
        // Text coloured before it came in: its blocks are drawn when they are on screen.
        stale_.resize(std::max(stale_.size(), mapping_.blockCount()), 0);
        for (size_t b = static_cast<size_t>(lastBlock); b < mapping_.blockCount(); ++b) {
            staleCount_ += !stale_[b];
            stale_[b] = 1;
        }
    }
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

void PaneView::flushWhenIdle() {
    flush();
    if (!hasPendingWork() || idleFlushPosted_)
        return;
    idleFlushPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        idleFlushPosted_ = false;
        flushWhenIdle();
    });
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
    // Colourings gather between flushes: a block coloured many times is laid out once.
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
            drawSpans(block);
        }
    }
}

void PaneView::drawSpans(const QTextBlock& block) {
    QList<QTextLayout::FormatRange> ranges;
    const auto n = static_cast<size_t>(block.blockNumber());
    if (n < mapping_.blockCount()) {
        const size_t start = mapping_.blockStart(n);
        ranges = spanFormats(model_.spans(), longestSpan_, start,
                             start + static_cast<size_t>(std::max(block.length() - 1, 0)),
                             [this](uint32_t c) { return shownColour(c); });
    }
    // Only blocks on screen get a layout with formats; a document of many blocks keeps none
    // for the others.
    block.layout()->setFormats(ranges);
    document()->markContentsDirty(block.position(), block.length());
}

void PaneView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    refreshVisible();
}

QMimeData* PaneView::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(QString::fromStdU16String(
        mapping_.plainText(model_.text(), static_cast<size_t>(cursor.selectionStart()),
                           static_cast<size_t>(cursor.selectionEnd()))));
    return data;
}

void PaneView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home && (event->modifiers() & Qt::ControlModifier)) {
        moveCursor(QTextCursor::Start);
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F3 && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // The selected hit is what a screen reader reads out.
        selectNextColourRun(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // Shift and the keypad do not matter: "+" lies on a shifted key on many keyboards.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            growText();
            event->accept();
            return;
        case Qt::Key_Minus:
            shrinkText();
            event->accept();
            return;
        case Qt::Key_0:
            setTextSize(kDefaultTextSize);
            event->accept();
            return;
        default:
            break;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PaneView::setTextSize(qreal points) {
    points = std::clamp(points, kSmallestTextSize, kLargestTextSize);
    if (points == textSize_)
        return;
    textSize_ = points;
    // The same text in a new size: the colouring lives in the blocks, the model positions do
    // not move, and the view keeps the block at its top.
    QFont f = fonts::window();
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    setFont(f);
    refreshVisible();
}

// Whole points up and down from wherever the size stands; the default 8.25 goes to 9 and 8.
void PaneView::growText() {
    setTextSize(std::floor(textSize_) + 1);
}

void PaneView::shrinkText() {
    setTextSize(std::ceil(textSize_) - 1);
}

void PaneView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    event->accept();
    // A notch is 120; finer wheels add up to whole steps.
    wheelRest_ += event->angleDelta().y();
    for (; wheelRest_ >= 120; wheelRest_ -= 120)
        growText();
    for (; wheelRest_ <= -120; wheelRest_ += 120)
        shrinkText();
}

size_t PaneView::modelPositionOf(int documentPosition) const {
    const QTextBlock block = document()->findBlock(documentPosition);
    if (!block.isValid())
        return mapping_.modelLength();
    const auto n = static_cast<size_t>(block.blockNumber());
    if (n >= mapping_.blockCount())
        return mapping_.modelLength();
    return mapping_.blockStart(n) + static_cast<size_t>(documentPosition - block.position());
}

PaneView::ColourRun PaneView::colourRunAt(int documentPosition) const {
    const QTextBlock block = document()->findBlock(documentPosition);
    if (!block.isValid())
        return {documentPosition, documentPosition, std::nullopt};
    const auto n = static_cast<size_t>(block.blockNumber());
    const int blockEnd = block.position() + std::max(block.length() - 1, 0);
    if (n >= mapping_.blockCount())
        return {block.position(), blockEnd, std::nullopt};
    const size_t start = mapping_.blockStart(n);
    return colourRunAround(model_.spans(), longestSpan_, start,
                           start + static_cast<size_t>(blockEnd - block.position()),
                           start + static_cast<size_t>(documentPosition - block.position()),
                           block.position(), blockEnd,
                           [this](uint32_t c) { return shownColour(c); });
}

PaneView::TextRange PaneView::visualLineAt(int documentPosition) const {
    QTextBlock block = document()->findBlock(documentPosition);
    if (!block.isValid())
        block = document()->lastBlock();
    // Lays the block out if it has not been yet: off screen it may not have been.
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    QTextLine line = layout->lineForTextPosition(documentPosition - block.position());
    if (!line.isValid() && layout->lineCount() > 0)
        line = layout->lineAt(layout->lineCount() - 1);
    if (!line.isValid())
        return {block.position(), block.position() + block.length() - 1};
    TextRange r{block.position() + line.textStart(),
                block.position() + line.textStart() + line.textLength()};
    if (line.lineNumber() == layout->lineCount() - 1)
        r.end = block.position() + block.length() - (block.next().isValid() ? 0 : 1);
    return r;
}

bool PaneView::selectNextColourRun(bool forward) {
    const auto& spans = model_.spans();
    const QTextCursor now = textCursor();
    const size_t from = modelPositionOf(now.selectionStart());
    const size_t to = modelPositionOf(now.selectionEnd());
    const ColourSpan* found = neighbourSpan(spans, from, to, forward);
    if (!found)
        return false;
    const size_t end = size_t(found->start) + found->length;
    while (mapping_.modelLength() < end && mapping_.modelLength() < model_.text().size())
        flush();
    QTextCursor run(document());
    run.setPosition(static_cast<int>(mapping_.toDocument(found->start)));
    run.setPosition(static_cast<int>(mapping_.toDocument(end)), QTextCursor::KeepAnchor);
    setTextCursor(run);
    ensureCursorVisible();
    return true;
}

size_t PaneView::modelPositionAt(QPoint viewportPoint) const {
    return modelPositionOf(cursorForPosition(viewportPoint).position());
}

QString PaneView::shownText() const {
    return document()->toPlainText();
}

void PaneView::showModelPosition(size_t modelPosition) {
    QTextCursor c(document());
    c.setPosition(static_cast<int>(mapping_.toDocument(modelPosition)));
    setTextCursor(c);
    ensureCursorVisible();
}

size_t PaneView::caretModelPosition() const {
    return modelPositionOf(textCursor().position());
}

void PaneView::contextMenuEvent(QContextMenuEvent* event) {
    flush(); // the menu speaks of what the document shows
    // Qt's own menu (copy, select all), in the language Qt has been given.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (addMenuEntries) {
        const size_t at = event->reason() == QContextMenuEvent::Keyboard
                              ? caretModelPosition()
                              : modelPositionAt(event->pos());
        addMenuEntries(*menu, at);
    }
    menu->exec(event->globalPos());
}

} // namespace telvira
