// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pane drawn from the model: blocks laid out when they are drawn or measured, line
// counts for the scroll bar as the plain text view keeps them, the model's colours as formats.
#include "qt/mainwindow/PaneViewScreen.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

#include "qt/mainwindow/PaneAccessible.h"
#include "qt/mainwindow/PaneSpans.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/HitColour.h"

namespace telvira {

namespace {

// Draws the pane's text straight from the model and handles its scrolling, caret, selection and
// input. mapping_ divides the text into blocks and converts between model and document positions;
// layoutOf lays a block out when first asked and caches it, and the line count it finds goes into
// a summing tree that the scroll bar is measured by. Appends and colourings gather until flush
// takes in the next chunk, while a replaced text rebuilds at once. The view's place is topBlock_
// and topLine_. After mapping_ grows, resetLines must run before a block is laid out.
constexpr qreal kMargin = 4; // a text document's own margin
// The layouts kept; more are laid out again when they come back on screen.
constexpr size_t kKeptLayouts = 1024;

// The lowest byte is red, so 0x0000FF gives QColor(255, 0, 0).
QColor colourOf(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

// Called while a layout's formats are built, so a colour stays in that layout until the layout is
// dropped.
QColor PaneScreenView::shownColour(uint32_t bgr) const {
    // The model's red, or one that keeps its contrast on a desktop's dark or grey ground.
    return hitColourOn(colourOf(bgr), viewport()->palette().color(QPalette::Base));
}

PaneScreenView::PaneScreenView(ReadingPane& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    setFont(fonts::window());
    option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    installPaneAccessibility();

    // Nothing here takes the callback back when the view goes, so the guarded pointer turns a
    // later notice into a no-op.
    QPointer<PaneScreenView> self(this);
    model_.changed.add([self](const PaneChange& change) {
        if (self)
            self->onChange(change);
    });
    // There may be no dispatcher yet; the view then relies on flush and flushIfDue being called.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &PaneScreenView::flushWhenIdle);
    sinceFlush_.start();
    // Comes last because it measures with the font set above. It takes the first chunk of whatever
    // the model already holds.
    rebuild();
}

PaneScreenView::~PaneScreenView() = default;

// --- Line counts --------------------------------------------------------------------------

void PaneScreenView::resetLines(bool keepCounts) {
    // Rebuilds the line counts and their Fenwick tree in one pass. The tree is one-based: tree_[i]
    // sums the counts of a run of blocks that ends with block i - 1.
    const size_t n = blockCount();
    // One line is the guess for a block not laid out yet; layoutOf corrects it through setLines.
    if (!keepCounts)
        lines_.assign(n, 1);
    lines_.resize(n, 1);
    tree_.assign(n + 1, 0);
    totalLines_ = 0;
    for (size_t i = 0; i < n; ++i) {
        tree_[i + 1] += lines_[i];
        totalLines_ += lines_[i];
        // The parent node is the index plus its lowest set bit: node 5 adds into 6, and 6 into 8.
        // Children have smaller indices, so a node is complete when it is passed on.
        const size_t up = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (up <= n)
            tree_[up] += tree_[i + 1];
    }
}

// Sums the counts of the blocks before this one by stripping the lowest set bit: block 6 adds
// tree_[6] and tree_[4]. A block past the end gives the total.
int PaneScreenView::firstLineOf(size_t block) const {
    int sum = 0;
    for (size_t i = std::min(block, lines_.size()); i > 0; i -= i & (~i + 1))
        sum += tree_[i];
    return sum;
}

size_t PaneScreenView::blockOfLine(int line) const {
    // The last block whose first line is at or before the line.
    size_t at = 0;
    // The largest power of two that does not exceed the number of blocks is the first step.
    size_t step = 1;
    while (step * 2 <= lines_.size())
        step *= 2;
    int rest = line;
    for (; step > 0; step /= 2) {
        if (at + step <= lines_.size() && tree_[at + step] <= rest) {
            at += step;
            rest -= tree_[at];
        }
    }
    // A line at or past the total walks off the end, and is given to the last block.
    return std::min(at, lines_.empty() ? 0 : lines_.size() - 1);
}

// Adds the difference to each tree node that covers the block, so sums stay right without a
// rebuild. The block must already have an entry in lines_, which resetLines makes.
void PaneScreenView::setLines(size_t block, int lines) {
    const int diff = lines - lines_[block];
    if (diff == 0)
        return;
    lines_[block] = lines;
    totalLines_ += diff;
    for (size_t i = block + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += diff;
    // A new line count changes the scroll bar at once, as the plain text view's does.
    if (!adjusting_)
        adjustScrollbars();
}

// --- Blocks -------------------------------------------------------------------------------

int PaneScreenView::blockPosition(size_t block) const {
    // Document positions: the model's, less every break's second unit before it.
    return static_cast<int>(mapping_.toDocument(mapping_.blockStart(block)));
}

// The break is left out; callers that want it add one.
int PaneScreenView::blockTextLength(size_t block) const {
    return static_cast<int>(mapping_.blockLength(block));
}

// Goes through the model position because mapping_ finds blocks by that. A negative position
// counts as 0.
size_t PaneScreenView::blockOfPosition(int documentPosition) const {
    const size_t model = mapping_.toModel(static_cast<size_t>(std::max(documentPosition, 0)));
    return mapping_.blockAt(model);
}

// The ranges count from the block's start, as QTextLayout expects them.
QList<QTextLayout::FormatRange> PaneScreenView::formatsOf(size_t block) const {
    const size_t start = mapping_.blockStart(block);
    return spanFormats(model_.spans(), longestSpan_, start, start + mapping_.blockLength(block),
                       [this](uint32_t c) { return shownColour(c); });
}

// Although const, this fills the cache and may change line counts, and through them the scroll bar
// and the top line. The pointer stays good while other blocks are laid out, since the cache owns
// each layout separately, and ends when this block's entry is erased or the cache cleared.
QTextLayout* PaneScreenView::layoutOf(size_t block) const {
    auto found = layouts_.find(block);
    if (found != layouts_.end())
        return found->second.get();
    const std::u16string_view all = model_.text();
    // The QString made below copies the characters, so the layout does not depend on the model's
    // buffer afterwards.
    const size_t start = mapping_.blockStart(block);
    const size_t length = std::min(mapping_.blockLength(block), all.size() - start);
    auto layout = std::make_unique<QTextLayout>(
        QString(reinterpret_cast<const QChar*>(all.data() + start), static_cast<qsizetype>(length)),
        font(), viewport());
    layout->setTextOption(option_);
    layout->setFormats(formatsOf(block));
    layout->setCacheEnabled(true);
    // Before the viewport has a width the lines are practically unbounded. The margin is taken off
    // on both sides.
    const qreal width = (textWidth_ > 0 ? textWidth_ : qreal(INT_MAX)) - 2 * kMargin;
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(kMargin, height));
        // QTextLine puts positive leading into height() but leaves negative leading to its user,
        // so the next line is pulled up by hand.
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    QTextLayout* raw = layout.get();
    layouts_.emplace(block, std::move(layout));
    // The layout must be in the cache by now: setLines can run adjustScrollbars, which may ask for
    // this same block. Without the entry it would be laid out twice, and the pointer returned here
    // would dangle.
    const_cast<PaneScreenView*>(this)->setLines(block, raw->lineCount());
    return raw;
}

// The rectangle starts at the block's own top left. The margin under the text belongs to the last
// block, while the one above the text comes from verticalOffset.
QRectF PaneScreenView::blockRect(size_t block) const {
    const QTextLayout* layout = layoutOf(block);
    QRectF r(QPointF(0, 0), layout->boundingRect().bottomRight());
    if (layout->lineCount() == 1)
        r.setWidth(std::max(r.width(), layout->lineAt(0).naturalTextWidth()));
    r.adjust(0, 0, kMargin, 0);
    if (block + 1 == blockCount())
        r.adjust(0, 0, 0, kMargin);
    return r;
}

// --- Scrolling ----------------------------------------------------------------------------

QRectF PaneScreenView::blockGeometry(size_t block) const {
    // Walked to from the top block, laying out on the way, but no further than two screens
    // down or one up: a block beyond gets its own size at a guessed place.
    size_t at = topBlock_;
    // y is the top of block `at`, measured from the top of topBlock_. Callers subtract
    // verticalOffset() to get viewport coordinates.
    qreal y = 0;
    QRectF r = blockRect(at);
    const int reach = static_cast<int>(r.height());
    const int screen = viewport()->height();
    // Going down adds the height of the block being left: with heights 20 and 40 from the top
    // block on, the second block after it lies at 60.
    while (at < block && y - reach <= 2 * screen) {
        y += r.height();
        ++at;
        r = blockRect(at);
    }
    // Going up subtracts the height of the block being entered, since y has to be that block's
    // top.
    while (at > block && y + reach >= -screen) {
        --at;
        r = blockRect(at);
        y -= r.height();
    }
    // The walk gave up early. The block gets its true size but is put at the place where the walk
    // ended, which is enough to tell that it is off screen.
    if (at != block) {
        r = blockRect(block);
        if (at > block)
            y -= r.height();
    }
    return r.translated(0, y);
}

// The distance from the block's top to the top of the given line, taken as the bottom of the line
// before it. At the very start it is -kMargin, which moves the text down and leaves the margin
// clear.
qreal PaneScreenView::verticalOffset(size_t block, int line) const {
    qreal offset = 0;
    if (line > 0) {
        const QTextLayout* layout = layoutOf(block);
        // A top line kept from an earlier layout can exceed the present count; the offset then
        // stays 0.
        if (line <= layout->lineCount())
            offset = layout->lineAt(line - 1).naturalTextRect().bottom();
    }
    if (block == 0 && line == 0)
        offset -= kMargin;
    return offset;
}

void PaneScreenView::adjustScrollbars() {
    // The old value is restored at the end, so a nested call does not lift the guard of the outer
    // one. While it is set, setLines changes counts without coming back here.
    const bool was = adjusting_;
    adjusting_ = true;
    QScrollBar* bar = verticalScrollBar();
    int vmax = 0;
    int page = 0;
    // While a flush puts new text up, the range is guessed from the line counts known so far;
    // the last screen is laid out for the exact range once the new text has been painted.
    const bool guess = guessRange_ && isVisible();
    // paintEvent reads this flag and asks for the exact range later; an exact pass clears it.
    exactRangeDue_ = guess;
    if (isVisible() && !guess) {
        // Lines that fit under the last one: the scroll range ends with the last line shown.
        const qreal visible = viewport()->rect().height() - kMargin - 1;
        // Walks up from the last block until a screen is full, counting in fromBottom the lines
        // that fit.
        qreal y = 0;
        int fromBottom = 0;
        for (size_t b = blockCount(); b-- > 0;) {
            y += blockRect(b).height();
            const QTextLayout* layout = layoutOf(b);
            const int count = layout->lineCount();
            if (y > visible) {
                int line = 0;
                // Skips the lines cut off at the top. With 50 pixels visible and a last block of
                // five 16-pixel lines plus margin, y is 84, so lines with a top under 34 go and
                // two remain.
                while (line < count && layout->lineAt(line).naturalTextRect().top() < y - visible)
                    ++line;
                if (line < count)
                    fromBottom += count - line;
                break;
            }
            fromBottom += count;
        }
        // With 200 lines of which 30 fit, the last top line is 170. A text that fits whole gives
        // 0.
        vmax = std::max(0, lineCount() - fromBottom);
        page = fromBottom;
    } else {
        // Lays nothing out: the page is estimated from the font's line spacing, with a guard for a
        // spacing of zero.
        const int spacing = fontMetrics().lineSpacing();
        page = spacing ? viewport()->height() / spacing : 0;
        // A guess never ends above the line at the top, which would move the view.
        vmax = guess ? std::max(lineCount() - page, firstLineOf(topBlock_) + topLine_)
                     : lineCount() - 1;
        vmax = std::max(0, vmax);
    }
    // The range and page step unblocked: the scroll area shows or hides the bar on them.
    bar->setRange(0, vmax);
    bar->setPageStep(page);
    {
        // Blocked so that scrollContentsBy does not run halfway through. The bar clamps the value
        // to its new range, and setTopLine below takes up what it settled on.
        const QSignalBlocker quiet(bar);
        bar->setValue(firstLineOf(topBlock_) + topLine_);
    }
    // Restored before scrolling, so that line counts found on the way can adjust the range again.
    adjusting_ = was;
    setTopLine(bar->value());
}

void PaneScreenView::setTopLine(int line) {
    const size_t block = blockOfLine(line);
    setTopBlock(block, line - firstLineOf(block));
}

// Each scroll ends up here. The block and line are limited to what the bar allows, the pixel
// remainder is worked out, and then the new place is stored and drawn.
void PaneScreenView::setTopBlock(size_t block, int line) {
    line = std::max(line, 0);
    if (blockCount() == 0)
        return;
    block = std::min(block, blockCount() - 1);
    QScrollBar* bar = verticalScrollBar();
    // Past the end of the range the view stops at the bar's maximum, turned back into a block and
    // a line.
    if (firstLineOf(block) + line > bar->maximum()) {
        block = blockOfLine(bar->maximum());
        line = bar->maximum() - firstLineOf(block);
    }
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(firstLineOf(block) + line);
    }
    // When the place is the same there is nothing to repaint, which also ends the round trip from
    // adjustScrollbars.
    if (block == topBlock_ && line == topLine_)
        return;
    if (viewport()->isVisible()) {
        // The view moves by whole pixels and keeps the rest for the next move.
        const qreal dy = -blockGeometry(block).y() + verticalOffset() - verticalOffset(block, line);
        // The distance has to be measured before topBlock_ changes, because blockGeometry and
        // verticalOffset() count from the old top. A move of 37.5 pixels keeps 0.5; a move of less
        // than one pixel keeps nothing.
        fracture_ = dy - static_cast<int>(dy);
        if (static_cast<int>(dy) == 0)
            fracture_ = 0;
    } else {
        fracture_ = 0;
    }
    topBlock_ = block;
    topLine_ = line;
    {
        // The way may have changed line counts above the new top.
        const QSignalBlocker quiet(bar);
        bar->setValue(firstLineOf(block) + line);
    }
    refreshVisible();
    viewport()->update();
}

// The pixel deltas are ignored because the bar counts lines: its value alone gives the new place.
void PaneScreenView::scrollContentsBy(int, int) {
    setTopLine(verticalScrollBar()->value());
}

void PaneScreenView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Wrapping depends on the width alone, so a change of height keeps the layouts. A new width
    // makes both layouts and line counts worthless.
    if (viewport()->width() != textWidth_) {
        textWidth_ = viewport()->width();
        layouts_.clear();
        resetLines(false);
    }
    adjustScrollbars();
    refreshVisible();
}

// Scrolls by no more than is needed: a line below the view goes to the bottom, a line above it to
// the top, and one in view stays put.
void PaneScreenView::ensureVisible(int documentPosition) {
    const size_t block = blockOfPosition(documentPosition);
    // Taken before the block's layout, as the walk may lay out other blocks.
    const QRectF br = blockGeometry(block);
    const QTextLayout* layout = layoutOf(block);
    QTextLine line = layout->lineForTextPosition(documentPosition - blockPosition(block));
    if (!line.isValid())
        return;
    // The viewport is moved into the coordinates of blockGeometry, where the top block starts at
    // 0.
    const QRectF visible = QRectF(viewport()->rect()).translated(0, verticalOffset());
    const QRectF lr = line.naturalTextRect().translated(br.topLeft());
    if (lr.bottom() >= visible.bottom()) {
        // The line goes at the bottom: the top line that leaves it just in view.
        const qreal height = visible.height();
        // h is the distance from the top of block b to the bottom of the wanted line. Blocks above
        // are added until it fills the view or the text begins.
        qreal h = line.naturalTextRect().bottom();
        size_t b = block;
        size_t below = block;
        while (h < height && b > 0) {
            below = b;
            --b;
            h += blockRect(b).height();
        }
        const QTextLayout* top = layoutOf(b);
        const qreal voffset = verticalOffset(b, 0);
        int l = 0;
        while (l < top->lineCount() &&
               h - voffset - top->lineAt(l).naturalTextRect().top() > height)
            ++l;
        // Not even the last line of this block fits, so the view starts with the block after it.
        if (l >= top->lineCount()) {
            b = below;
            l = 0;
        }
        setTopBlock(b, l);
    } else if (lr.top() < visible.top()) {
        setTopBlock(block, line.lineNumber());
    }
}

// --- Painting -----------------------------------------------------------------------------

void PaneScreenView::paintEvent(QPaintEvent* event) {
    // Layouts are dropped only here, between uses: the others hold on to a layout while they
    // lay out more.
    if (layouts_.size() > kKeptLayouts)
        layouts_.clear();
    QPainter painter(viewport());
    // The top block starts above the viewport by what is scrolled off it, or a margin below its
    // edge at the very start.
    QPointF offset(0, -verticalOffset());
    QRect er = event->rect();
    const QRect area = viewport()->rect();
    // Keeps the right margin free of text and selection.
    const int maxX =
        static_cast<int>(offset.x() + std::max<qreal>(area.width(), textWidth_) - kMargin);
    er.setRight(std::min(er.right(), maxX));
    painter.setClipRect(er);
    painter.setBrushOrigin(offset);

    QList<QTextLayout::FormatRange> selection;
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextLayout::FormatRange chosen;
    chosen.format.setBackground(palette().brush(group, QPalette::Highlight));
    chosen.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    // -1 lies before each block's range, so no caret is drawn without focus or in the dark half of
    // a blink.
    const int caret = caretOn_ && hasFocus() ? position_ : -1;

    // Blocks above the exposed area are measured too, since their heights give the place of the
    // ones below.
    for (size_t b = topBlock_; b < blockCount(); ++b) {
        const QRectF r = blockRect(b).translated(offset);
        QTextLayout* layout = layoutOf(b);
        if (r.bottom() >= er.top() && r.top() <= er.bottom()) {
            const int pos = blockPosition(b);
            // One more than the text, so that a caret or a selection at the block's end belongs to
            // this block.
            const int len = blockTextLength(b) + 1;
            selection.clear();
            const int s = selectionStart() - pos, e = selectionEnd() - pos;
            // The range is not cut to the block: for a selection from 10 to 30 and a block at 20,
            // s is -10 and e is 10, and the layout draws the part it has.
            if (s < len && e > 0 && e > s) {
                chosen.start = s;
                chosen.length = e - s;
                selection.append(chosen);
            }
            layout->draw(&painter, offset, selection, er);
            if (caret >= pos && caret < pos + len)
                layout->drawCursor(&painter, offset, caret - pos, 1);
        }
        offset.ry() += r.height();
        if (offset.y() > area.height())
            break;
    }
    // Posted so that the new text appears first. Several paints may each post one; the flag is
    // checked again because an exact pass may have come in between.
    if (exactRangeDue_)
        QTimer::singleShot(0, this, [this] {
            if (exactRangeDue_)
                adjustScrollbars();
        });
}

// --- Model changes ------------------------------------------------------------------------

size_t PaneScreenView::blockNear(size_t modelPosition) {
    // A search colours its hits from the top down: the block is mostly the last one or the next.
    const auto holds = [&](size_t b) {
        // The first test matters after a rebuild, when the remembered block may no longer exist.
        // The last block takes each position from its start on.
        return b < blockCount() && mapping_.blockStart(b) <= modelPosition &&
               (b + 1 == blockCount() || modelPosition < mapping_.blockStart(b + 1));
    };
    // colouredBlock_ is a hint tested at each use, so it needs no reset. The remembered block and
    // its successor are tried before the search in mapping_.
    if (!holds(colouredBlock_))
        colouredBlock_ =
            holds(colouredBlock_ + 1) ? colouredBlock_ + 1 : mapping_.blockAt(modelPosition);
    return colouredBlock_;
}

// Work is pending while the model has text not yet mapped, or blocks have been coloured since the
// last flush.
bool PaneScreenView::hasPendingWork() const {
    return mapping_.modelLength() < model_.text().size() || !dirty_.empty();
}

void PaneScreenView::onChange(const PaneChange& change) {
    switch (change.kind) {
    case PaneChange::Kind::Replaced:
        rebuild();
        break;
    case PaneChange::Kind::Appended:
        break; // taken at the next flush
    case PaneChange::Kind::Coloured: {
        // Raised before the early exit: a span over text not taken yet must still be found when
        // that text is laid out.
        longestSpan_ = std::max(longestSpan_, change.length);
        const size_t taken = mapping_.modelLength();
        // Colour on text that is not in the view yet needs nothing now; appendPending marks those
        // blocks stale.
        if (change.length == 0 || change.from >= taken)
            break;
        const size_t first = blockNear(change.from);
        // The last coloured unit, not the one after it: from 10 with length 5 gives 14, so a block
        // starting at 15 is left alone.
        const size_t last = blockNear(std::min(change.from + change.length, taken) - 1);
        // A layout keeps its colours: the coloured blocks are laid out again when drawn.
        bool shown = false;
        for (size_t b = first; b <= last; ++b) {
            // Without a cached layout there was nothing drawn in the old colours, and no repaint
            // is needed.
            shown |= layouts_.erase(b) > 0;
            // A block coloured repeatedly is listed repeatedly; markStale counts it once.
            dirty_.push_back(b);
        }
        if (shown)
            viewport()->update();
        break;
    }
    }
}

// Keeps staleCount_ equal to the number of set flags: a block already marked adds 0.
// refreshVisible relies on this to return early.
void PaneScreenView::markStale(size_t block) {
    if (block >= stale_.size())
        stale_.resize(std::max(block + 1, blockCount()), 0);
    staleCount_ += !stale_[block];
    stale_[block] = 1;
}

// Blocks coloured since they were laid out are laid out again once on screen, down to the
// first block below it, as the document pane draws its colours.
void PaneScreenView::refreshVisible() {
    if (staleCount_ == 0)
        return;
    const qreal bottom = viewport()->height();
    for (size_t b = topBlock_; b < blockCount(); ++b) {
        // Asking for the geometry is what lays the block out with its new colours, so its flag can
        // be cleared right after.
        if (blockGeometry(b).top() - verticalOffset() > bottom)
            break;
        if (b < stale_.size() && stale_[b]) {
            stale_[b] = 0;
            --staleCount_;
        }
    }
}

// Starts over with the first chunk of the model's text and leaves the rest to later flushes.
// Cached layouts and stale flags go first, as they are kept by block number and would be applied
// to other text.
void PaneScreenView::rebuild() {
    dirty_.clear();
    stale_.clear();
    staleCount_ = 0;
    longestSpan_ = 0;
    layouts_.clear();
    mapping_.reset();
    mapping_.advance(model_.text().substr(0, chunkEnd(0)), 0);
    // Has to follow the mapping, which sets the number of blocks, and precede adjustScrollbars,
    // which reads the counts.
    resetLines(false);
    topBlock_ = 0;
    topLine_ = 0;
    fracture_ = 0;
    anchor_ = position_ = 0;
    // -1 means that no x is remembered for moving up and down.
    caretX_ = -1;
    adjustScrollbars();
    viewport()->update();
    // Building the whole text is costly, so it is done when assistive technology is listening.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent replaced(this, 0, QString(), text(0, documentLength()));
        QAccessible::updateAccessibility(&replaced);
    }
}

size_t PaneScreenView::chunkEnd(size_t from) const {
    const std::u16string_view text = model_.text();
    // `from` must not exceed the text's size, or the unsigned subtraction wraps.
    size_t to = text.size() - from > kAppendUnits ? from + kAppendUnits : text.size();
    // The chunk would end on the first half of a surrogate pair, so the second half is taken
    // along.
    if (to < text.size() && text[to - 1] >= 0xD800 && text[to - 1] <= 0xDBFF)
        ++to;
    return to;
}

void PaneScreenView::appendPending() {
    const std::u16string_view text = model_.text();
    const size_t from = mapping_.modelLength();
    if (from >= text.size())
        return;
    // Both values are read before the mapping grows: new text may continue the last block, and
    // screen readers are told where it was inserted.
    const size_t lastBlock = blockCount() - 1;
    const int shownBefore = documentLength();
    mapping_.advance(text.substr(0, chunkEnd(from)), from);
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent added(this, shownBefore,
                                         this->text(shownBefore, documentLength()));
        QAccessible::updateAccessibility(&added);
    }
    // The last block grew: it is laid out again, its line count kept until then.
    layouts_.erase(lastBlock);
    // Makes entries for the new blocks and keeps the counts already measured, so the scroll
    // position does not jump.
    resetLines(true);
    // Notices for colours on this text were passed over in onChange, so the blocks it went into
    // are marked now, starting with the one that was continued.
    if (!model_.spans().empty())
        for (size_t b = lastBlock; b < blockCount(); ++b)
            markStale(b);
    // The range lays out the last screen of blocks: only worth it once the last chunk is in.
    if (mapping_.modelLength() == text.size())
        adjustScrollbars();
    viewport()->update();
}

void PaneScreenView::flushIfDue() {
    if (!hasPendingWork())
        return;
    // The timer is set for what is left of the interval. One already running is not started again,
    // so frequent yields cannot put the flush off.
    if (const qint64 waited = sinceFlush_.elapsed(); waited < kFlushIntervalMs) {
        // The loop may end before it yields again, and its event loop need not go idle.
        if (!dueFlush_.isActive())
            dueFlush_.start(static_cast<int>(kFlushIntervalMs - waited), this);
        return;
    }
    flush();
}

// One flush takes in one chunk. The zero timer brings the next, which lets the event loop handle
// input in between.
void PaneScreenView::flushWhenIdle() {
    flush();
    if (!hasPendingWork() || idleFlushPosted_)
        return;
    idleFlushPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the call, so that it can post the next round.
        idleFlushPosted_ = false;
        flushWhenIdle();
    });
}

void PaneScreenView::flush() {
    // The timer repeats until stopped, so this comes before the early return.
    dueFlush_.stop();
    if (!hasPendingWork())
        return;
    // Set while text is coming in, so that the range is estimated and each chunk does not lay out
    // the last screen.
    guessRange_ = mapping_.modelLength() < model_.text().size();
    appendPending();
    // Follows appendPending, so stale_ can be sized for the grown number of blocks.
    for (size_t b : dirty_)
        markStale(b);
    dirty_.clear();
    // Colourings gather between flushes, as the drawing of them does.
    refreshVisible();
    guessRange_ = false;
    sinceFlush_.restart();
}

// --- Text size ----------------------------------------------------------------------------

void PaneScreenView::setTextSize(qreal points) {
    points = std::clamp(points, kSmallestTextSize, kLargestTextSize);
    // The clamped size is compared, so growing at the upper limit lays nothing out again.
    if (points == textSize_)
        return;
    textSize_ = points;
    QFont f = fonts::window();
    // Points become pixels at 96 to the inch: 8.25 points give 11 pixels and 9 give 12.
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    // The font change reaches changeEvent, which drops the layouts made in the old size.
    setFont(f);
    refreshVisible();
}

// A whole size rises by one, a broken one to the next whole: 9 gives 10 and 9.5 gives 10.
void PaneScreenView::growText() {
    setTextSize(std::floor(textSize_) + 1);
}

// The counterpart with ceil: 9.5 gives 9, and 9 gives 8.
void PaneScreenView::shrinkText() {
    setTextSize(std::ceil(textSize_) - 1);
}

void PaneScreenView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        // New layouts in the new size; the line counts stand until each block is laid out.
        layouts_.clear();
        viewport()->update();
    }
}

void PaneScreenView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // Three turns of 50 add up to 150, which makes one step and leaves 30 for the next event.
    wheelRest_ += event->angleDelta().y();
    for (; wheelRest_ >= 120; wheelRest_ -= 120)
        growText();
    for (; wheelRest_ <= -120; wheelRest_ += 120)
        shrinkText();
}

// --- Caret and selection ------------------------------------------------------------------

QString PaneScreenView::text(int from, int to) const {
    from = std::clamp(from, 0, documentLength());
    // Limited from below by `from`, so a reversed range gives an empty text.
    to = std::clamp(to, from, documentLength());
    return QString::fromStdU16String(
        mapping_.plainText(model_.text(), static_cast<size_t>(from), static_cast<size_t>(to)));
}

// Both ends are clamped, so callers may pass one position too far either way. The old caret and
// selection are noted first because tellReaders reports the difference.
void PaneScreenView::setSelection(int anchor, int position) {
    const int was = position_;
    const bool selected = anchor_ != position_;
    anchor_ = std::clamp(anchor, 0, documentLength());
    position_ = std::clamp(position, 0, documentLength());
    ensureVisible(position_);
    restartBlink();
    viewport()->update();
    tellReaders(was, selected);
}

void PaneScreenView::tellReaders(int caretWas, bool selectedBefore) {
    if (!QAccessible::isActive())
        return;
    // A selection that has just been given up is reported too, or a reader would go on believing
    // in it.
    if (anchor_ != position_ || selectedBefore) {
        QAccessibleTextSelectionEvent chosen(this, selectionStart(), selectionEnd());
        chosen.setCursorPosition(position_);
        QAccessible::updateAccessibility(&chosen);
    }
    if (position_ != caretWas) {
        QAccessibleTextCursorEvent moved(this, position_);
        QAccessible::updateAccessibility(&moved);
    }
}

// Does not go through setSelection, which would scroll to the end of the text.
void PaneScreenView::selectAll() {
    const int was = position_;
    const bool selected = anchor_ != position_;
    anchor_ = 0;
    position_ = documentLength();
    viewport()->update();
    tellReaders(was, selected);
}

// With an empty selection the clipboard keeps what it has.
void PaneScreenView::copy() const {
    if (selectionStart() < selectionEnd())
        QGuiApplication::clipboard()->setText(text(selectionStart(), selectionEnd()));
}

QRect PaneScreenView::caretRect(int documentPosition) const {
    const size_t block = blockOfPosition(documentPosition);
    // The way to the block lays out others first; the block's own layout is taken after it.
    const qreal y = blockGeometry(block).top() - verticalOffset();
    const QTextLayout* layout = layoutOf(block);
    const int at = documentPosition - blockPosition(block);
    QTextLine line = layout->lineForTextPosition(at);
    if (!line.isValid())
        return QRect();
    const qreal x = line.cursorToX(at);
    // In viewport coordinates and one pixel wide, rounded outwards to whole pixels.
    return QRectF(x, y + line.y(), 1, line.height()).toAlignedRect();
}

// Turns a viewport point into a document position. The block search stops at the last block, so a
// point under the text still gets a position in it.
int PaneScreenView::positionAt(QPoint point) const {
    qreal y = -verticalOffset();
    size_t b = topBlock_;
    for (; b + 1 < blockCount(); ++b) {
        const qreal h = blockRect(b).height();
        if (y + h > point.y())
            break;
        y += h;
    }
    const QTextLayout* layout = layoutOf(b);
    int off = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lr = line.naturalTextRect().translated(0, y);
        // A line above the point moves the offset to its end, and the line that contains the point
        // settles it by x. Under the last line the offset is therefore that line's end.
        if (lr.top() > point.y()) {
            off = std::min(off, line.textStart());
        } else if (lr.bottom() <= point.y()) {
            off = std::max(off, line.textStart() + line.textLength());
        } else {
            off = line.xToCursor(point.x());
            break;
        }
    }
    return blockPosition(b) + off;
}

size_t PaneScreenView::modelPositionAt(QPoint point) const {
    return mapping_.toModel(static_cast<size_t>(positionAt(point)));
}

size_t PaneScreenView::caretModelPosition() const {
    return mapping_.toModel(static_cast<size_t>(position_));
}

// An offset within a block is the same in model and document units, so it is added to either
// start.
PaneScreenView::ColourRun PaneScreenView::colourRunAt(int documentPosition) const {
    documentPosition = std::clamp(documentPosition, 0, documentLength());
    const size_t block = blockOfPosition(documentPosition);
    const int blockStart = blockPosition(block);
    const size_t start = mapping_.blockStart(block);
    return colourRunAround(model_.spans(), longestSpan_, start, start + mapping_.blockLength(block),
                           start + static_cast<size_t>(documentPosition - blockStart), blockStart,
                           blockStart + blockTextLength(block),
                           [this](uint32_t c) { return shownColour(c); });
}

PaneScreenView::TextRange PaneScreenView::visualLineAt(int documentPosition) const {
    documentPosition = std::clamp(documentPosition, 0, documentLength());
    const size_t block = blockOfPosition(documentPosition);
    const int start = blockPosition(block);
    const QTextLayout* layout = layoutOf(block);
    QTextLine line = layout->lineForTextPosition(documentPosition - start);
    if (!line.isValid() && layout->lineCount() > 0)
        line = layout->lineAt(layout->lineCount() - 1);
    if (!line.isValid())
        return {start, start + blockTextLength(block)};
    TextRange r{start + line.textStart(), start + line.textStart() + line.textLength()};
    // The last line takes in the break if a block follows: a block at 40 with 10 characters ends
    // at 51, or at 50 when it is the final one.
    if (line.lineNumber() == layout->lineCount() - 1)
        r.end = start + blockTextLength(block) + (block + 1 < blockCount() ? 1 : 0);
    return r;
}

bool PaneScreenView::selectNextColourRun(bool forward) {
    const auto& spans = model_.spans();
    // Spans are kept in model positions, so the selection is converted before searching.
    const size_t from = mapping_.toModel(static_cast<size_t>(selectionStart()));
    const size_t to = mapping_.toModel(static_cast<size_t>(selectionEnd()));
    const ColourSpan* found = neighbourSpan(spans, from, to, forward);
    if (!found)
        return false;
    const size_t end = size_t(found->start) + found->length;
    // The span may lie in text not taken in yet. Each flush maps another chunk, and the loop also
    // ends when nothing is pending.
    while (mapping_.modelLength() < end && hasPendingWork())
        flush();
    // The caret goes to the run's end, so a further search forward starts behind it.
    setSelection(static_cast<int>(mapping_.toDocument(found->start)),
                 static_cast<int>(mapping_.toDocument(end)));
    return true;
}

// The flash time covers on and off, so a toggle takes half: 1000 gives 500. Under 2 the caret
// stays lit. It is switched on first so that a moved caret is seen at once.
void PaneScreenView::restartBlink() {
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    caretOn_ = true;
    if (flash >= 2 && hasFocus())
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void PaneScreenView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == dueFlush_.timerId()) {
        flush();
        return;
    }
    // While the pointer rests outside the pane no mouse events come, so each tick moves the caret
    // one line towards it and keeps the anchor.
    if (event->timerId() == dragScroll_.timerId()) {
        if (dragAt_.y() < 0)
            moveCaret(lineMove(position_, -1), true);
        else if (dragAt_.y() >= viewport()->height())
            moveCaret(lineMove(position_, 1), true);
        return;
    }
    if (event->timerId() != blink_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    // Repaints the caret's surroundings alone, a pixel wider on both sides.
    viewport()->update(caretRect(position_).adjusted(-1, 0, 1, 0));
}

void PaneScreenView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    // The whole viewport, because the selection has different colours with and without focus.
    viewport()->update();
}

void PaneScreenView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    caretOn_ = false;
    viewport()->update();
}

// Without keepAnchor both ends go to the new position, which gives up the selection.
void PaneScreenView::moveCaret(int to, bool keepAnchor) {
    setSelection(keepAnchor ? anchor_ : to, to);
}

// The position some lines on screen up or down, at the same x.
int PaneScreenView::lineMove(int from, int lines) const {
    size_t block = blockOfPosition(from);
    const QTextLayout* layout = layoutOf(block);
    const int at = from - blockPosition(block);
    QTextLine line = layout->lineForTextPosition(at);
    // Moving through a short line would lose the column, so a remembered x goes before the caret's
    // own.
    const qreal x = caretX_ >= 0 ? caretX_ : line.cursorToX(at);
    int n = line.lineNumber() + lines;
    while (n < 0 && block > 0) {
        --block;
        n += layoutOf(block)->lineCount();
    }
    while (n >= layoutOf(block)->lineCount() && block + 1 < blockCount()) {
        n -= layoutOf(block)->lineCount();
        ++block;
    }
    layout = layoutOf(block);
    // Above the first line the caret goes to the start of the text, and below the last to its end.
    if (n < 0)
        return 0;
    if (n >= layout->lineCount())
        return documentLength();
    return blockPosition(block) + layout->lineAt(n).xToCursor(x);
}

void PaneScreenView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shift is ignored for the size keys, as "+" needs it on many keyboards, and so is the keypad
    // flag.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            growText();
            return;
        case Qt::Key_Minus:
            shrinkText();
            return;
        case Qt::Key_0:
            setTextSize(kDefaultTextSize);
            return;
        default:
            break;
        }
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->key() == Qt::Key_F3 && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // The selected hit is what a screen reader reads out.
        selectNextColourRun(!shift);
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Up and Down keep the remembered x. Other keys that get this far drop it, paging included.
    const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!vertical)
        caretX_ = -1;
    // adjustScrollbars sets the page step in lines; at least one keeps the page keys moving.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (event->key()) {
    case Qt::Key_Home:
        if (ctrl) {
            moveCaret(0, shift);
        } else {
            const size_t b = blockOfPosition(position_);
            const QTextLine l = layoutOf(b)->lineForTextPosition(position_ - blockPosition(b));
            moveCaret(blockPosition(b) + l.textStart(), shift);
        }
        return;
    case Qt::Key_End:
        if (ctrl) {
            moveCaret(documentLength(), shift);
        } else {
            const size_t b = blockOfPosition(position_);
            const QTextLine l = layoutOf(b)->lineForTextPosition(position_ - blockPosition(b));
            // The position after a wrapped line belongs to the next line, so End stops one before
            // it. A line from 20 with length 15 gives 34, or 35 if it is the block's last.
            const bool last = l.lineNumber() + 1 == layoutOf(b)->lineCount();
            moveCaret(blockPosition(b) + l.textStart() + l.textLength() - (last ? 0 : 1), shift);
        }
        return;
    case Qt::Key_Left:
        // At the start of the text this asks for -1, which setSelection clamps to 0.
        moveCaret(ctrl ? wordMove(position_, false) : position_ - 1, shift);
        return;
    case Qt::Key_Right:
        moveCaret(ctrl ? wordMove(position_, true) : position_ + 1, shift);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int sign = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp ? -1 : 1;
        const int lines = vertical ? sign : sign * page;
        const size_t b = blockOfPosition(position_);
        const QTextLine l = layoutOf(b)->lineForTextPosition(position_ - blockPosition(b));
        // Read before the caret moves, and stored after it, so that the next Up or Down aims at
        // the same column.
        const qreal x = caretX_ >= 0 ? caretX_ : l.cursorToX(position_ - blockPosition(b));
        const int to = lineMove(position_, lines);
        moveCaret(to, shift);
        caretX_ = x;
        return;
    }
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// The start of the next or previous word, over the blanks between; a block's end or start
// goes on into the next or previous block.
int PaneScreenView::wordMove(int from, bool forward) const {
    const size_t b = blockOfPosition(from);
    const int start = blockPosition(b);
    const QString text = layoutOf(b)->text();
    const int at = from - start;
    // At the block's edge there is no word left to cross, so one step goes over the break.
    if (forward ? at >= text.size() : at <= 0)
        return forward ? std::min(from + 1, documentLength()) : std::max(from - 1, 0);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at);
    int to = at;
    // Boundaries in front of a blank are passed over: in "one two", going forward from 0 meets 3,
    // a blank, and stops at 4.
    do {
        to = static_cast<int>(forward ? words.toNextBoundary() : words.toPreviousBoundary());
    } while (to > 0 && to < text.size() && text.at(to).isSpace());
    return start + std::clamp(to, 0, static_cast<int>(text.size()));
}

// The word around a position, or the blank run it lies in.
PaneScreenView::TextRange PaneScreenView::wordAt(int position) const {
    const size_t b = blockOfPosition(position);
    const int start = blockPosition(b);
    const QString text = layoutOf(b)->text();
    const int at = std::clamp(position - start, 0, static_cast<int>(text.size()));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at);
    const int from = words.isAtBoundary() ? at : static_cast<int>(words.toPreviousBoundary());
    // The search backwards has moved the finder, so it is set again before looking forwards.
    words.setPosition(at);
    int to = static_cast<int>(words.toNextBoundary());
    // There is no boundary after the end of the text; the range then comes out empty.
    if (to < 0)
        to = static_cast<int>(text.size());
    return {start + std::max(from, 0), start + to};
}

void PaneScreenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    caretX_ = -1;
    const int at = positionAt(event->position().toPoint());
    // A press soon after a double click is the third click. The timer is invalidated so that a
    // fourth counts as a plain click.
    if (sinceDoubleClick_.isValid() &&
        sinceDoubleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        // A third click takes the whole line.
        sinceDoubleClick_.invalidate();
        const size_t b = blockOfPosition(at);
        // The break is selected along with the line if another block follows.
        const bool last = b + 1 == blockCount();
        setSelection(blockPosition(b), blockPosition(b) + blockTextLength(b) + (last ? 0 : 1));
        return;
    }
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
}

void PaneScreenView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Kept for timerEvent, which has no pointer position of its own.
    dragAt_ = event->position().toPoint();
    // Above or below the pane the selection goes on by a line at a time while the button is
    // held, as in any text view.
    if (viewport()->rect().contains(dragAt_))
        dragScroll_.stop();
    else if (!dragScroll_.isActive())
        dragScroll_.start(50, this);
    moveCaret(positionAt(dragAt_), true);
}

void PaneScreenView::mouseReleaseEvent(QMouseEvent* event) {
    // Without this the selection would go on scrolling after the button is let go.
    dragScroll_.stop();
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PaneScreenView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const TextRange word = wordAt(positionAt(event->position().toPoint()));
    if (word.end > word.start)
        setSelection(word.start, word.end);
    // Started even if no word was found, so a third click on an empty line still selects it.
    sinceDoubleClick_.start();
}

// Built anew at each opening, because whether the entries are enabled is decided here once. The
// caller deletes the menu.
QMenu* PaneScreenView::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    // The same entries and words as Qt's own text menus, in the language Qt has been given.
    QAction* copyAction = menu->addAction(
        QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
        this, [this] { copy(); });
    copyAction->setEnabled(selectionStart() < selectionEnd());
    copyAction->setObjectName(QStringLiteral("edit-copy"));
    menu->addSeparator();
    QAction* all = menu->addAction(
        QCoreApplication::translate("QWidgetTextControl", "Select All") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText),
        this, [this] { selectAll(); });
    all->setEnabled(documentLength() > 0);
    all->setObjectName(QStringLiteral("select-all"));
    return menu;
}

void PaneScreenView::contextMenuEvent(QContextMenuEvent* event) {
    // Text and colours that are waiting go in first, so that the entries and the position fit what
    // is shown.
    flush();
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (addMenuEntries) {
        // The menu key has no pointer behind it, so the caret gives the position.
        const size_t at = event->reason() == QContextMenuEvent::Keyboard
                              ? caretModelPosition()
                              : modelPositionAt(event->pos());
        addMenuEntries(*menu, at);
    }
    menu->exec(event->globalPos());
}

} // namespace telvira
