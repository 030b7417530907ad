// SPDX-License-Identifier: GPL-3.0-or-later
// The reading pane's accessible text: the document's text, caret and selection, and the hits'
// colour, which lives in the blocks' layouts where the toolkit's own interface does not look.
#include "qt/mainwindow/PaneAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "qt/mainwindow/PaneView.h"
#include "qt/mainwindow/PaneViewScreen.h"

namespace telvira {

namespace {

// Presents two reading panes to assistive technology as read-only text through Qt's accessibility
// interfaces. PaneAccessible answers from a text document by way of QTextCursor, while
// ScreenPaneAccessible asks its view directly for positions, lines and colours. Neither keeps
// state of its own, so every answer reflects the pane at the moment of the call. Offsets are
// document positions running from 0 to characterCount(), and clamped() pulls a caller's stray
// offset into that range. installPaneAccessibility registers factory, which Qt then calls with an
// object's class name to get the matching interface.
class PaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaneAccessible(PaneView* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Qt finds the text functions only through this cast. The result is a void pointer, so the
        // static_cast must pick the text base first: with two bases its address differs from that
        // of this.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The scroll bars are the pane's own business.
    int childCount() const override { return 0; }
    // Must agree with childCount(): with no children reported, no index yields a child and no
    // interface has an index.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The role is EditableText, so this flag is what tells a reader that the text cannot be
        // changed.
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        // A cursor's selectionStart() is never above its selectionEnd(), even when the caret
        // stands at the front. Any index but 0 gets the empty range 0, 0.
        const QTextCursor c = pane()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return pane()->textCursor().hasSelection() ? 1 : 0; }
    // There is only ever one selection, so adding one replaces the one before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Clearing moves the anchor to the caret, which stays where it is. textCursor() hands out a
    // copy, so the change shows only once setTextCursor puts it back.
    void removeSelection(int) override {
        QTextCursor c = pane()->textCursor();
        c.clearSelection();
        pane()->setTextCursor(c);
    }
    // The start becomes the anchor and the end the caret, so a reversed range keeps its direction:
    // 10 and 4 put the caret at 4, while selection() reports 4 and 10.
    void setSelection(int, int start, int end) override {
        QTextCursor c = pane()->textCursor();
        c.setPosition(clamped(start));
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        pane()->setTextCursor(c);
    }
    int cursorPosition() const override { return pane()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = pane()->textCursor();
        // Without KeepAnchor the anchor moves along, so placing the caret also drops the
        // selection.
        c.setPosition(clamped(position));
        pane()->setTextCursor(c);
    }
    QString text(int start, int end) const override {
        // A cursor of its own on the document, so that reading text leaves the user's caret and
        // selection alone.
        QTextCursor c(pane()->document());
        c.setPosition(clamped(start));
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        // selectedText() marks a block break with U+2029. It is swapped one for one, so the
        // string's indices still line up with document positions.
        return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int characterCount() const override {
        // Qt counts the final block's end as a character: a document holding "abc" counts 4 and
        // gives 3 here, which is also the last valid caret position.
        return std::max(pane()->document()->characterCount() - 1, 0);
    }
    QRect characterRect(int offset) const override {
        QTextCursor c(pane()->document());
        c.setPosition(clamped(offset));
        // cursorRect gives the caret's place in viewport coordinates, so the width comes from the
        // character itself. It is held to at least 1 because at the end of the text there is no
        // character to measure.
        QRect r = pane()->cursorRect(c);
        const QString ch = text(offset, offset + 1);
        r.setWidth(std::max(pane()->fontMetrics().horizontalAdvance(ch), 1));
        return QRect(pane()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = pane()->viewport()->mapFromGlobal(point);
        // cursorForPosition would settle on the nearest character even for a point outside, so
        // such points are turned away first.
        if (!pane()->viewport()->rect().contains(local))
            return -1;
        return pane()->cursorForPosition(local).position();
    }
    // Lines as the pane shows them: a wrapped verse is several, so Down reads one of them.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        // Characters, words and the other units go to Qt's default, which works from text() and
        // characterCount(); only lines depend on the pane's layout.
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        return line(pane()->visualLineAt(clamped(offset)), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        const PaneView::TextRange at = pane()->visualLineAt(clamped(offset));
        // The first line has nothing before it, and stepping back would ask for offset -1. For a
        // line starting at 40 the lookup below asks for the line holding 39.
        if (at.start == 0) {
            *start = *end = 0;
            return QString();
        }
        return line(pane()->visualLineAt(at.start - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        const PaneView::TextRange at = pane()->visualLineAt(clamped(offset));
        if (at.end >= characterCount()) {
            *start = *end = characterCount();
            return QString();
        }
        // Counts on a line's end being a position of the next line; if it still belonged to the
        // same line, a reader moving down would get that line again.
        return line(pane()->visualLineAt(at.end), start, end);
    }
    void scrollToSubstring(int start, int end) override {
        QTextCursor c(pane()->document());
        c.setPosition(clamped(end));
        pane()->setTextCursor(c);
        // The start comes last, so it wins when the range is taller than the viewport. The caret
        // stays there with no selection.
        c.setPosition(clamped(start));
        pane()->setTextCursor(c);
        pane()->ensureCursorVisible();
    }
    // The hits' colour as the toolkit's bridge passes it on: "color:rgb(r,g,b)".
    QString attributes(int offset, int* start, int* end) const override {
        // The run's bounds are filled in even when it has no colour, so that a caller can go on
        // from the end to the next run.
        const PaneView::ColourRun run = pane()->colourRunAt(clamped(offset));
        *start = run.start;
        *end = run.end;
        if (!run.colour)
            return QString();
        return QStringLiteral("color:rgb(%1,%2,%3);")
            .arg(run.colour->red())
            .arg(run.colour->green())
            .arg(run.colour->blue());
    }

private:
    QString line(PaneView::TextRange r, int* start, int* end) const {
        *start = r.start;
        *end = r.end;
        return text(r.start, r.end);
    }
    // The constructor accepts nothing but a PaneView, which is what makes this cast back valid.
    PaneView* pane() const { return static_cast<PaneView*>(widget()); }
    // The upper bound is included because the caret may stand after the last character.
    // QTextCursor::setPosition ignores a position out of range and leaves the cursor where it was,
    // so offsets are clamped before they reach it.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

// The same for the pane drawn from the model, whose positions are the document pane's.
class ScreenPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ScreenPaneAccessible(PaneScreenView* pane)
        : QAccessibleWidget(pane, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // This view has no cursor object to ask; equal bounds mean a bare caret, and
        // selectionCount() uses the same test.
        if (index == 0 && pane()->selectionStart() < pane()->selectionEnd()) {
            *start = pane()->selectionStart();
            *end = pane()->selectionEnd();
        }
    }
    int selectionCount() const override {
        return pane()->selectionStart() < pane()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        // Both ends go to the caret's position, which leaves an empty selection there.
        pane()->setSelection(pane()->position(), pane()->position());
    }
    void setSelection(int, int start, int end) override {
        pane()->setSelection(clamped(start), clamped(end));
    }
    int cursorPosition() const override { return pane()->position(); }
    void setCursorPosition(int position) override {
        pane()->setSelection(clamped(position), clamped(position));
    }
    QString text(int start, int end) const override { return pane()->text(start, end); }
    // Used as it is, with nothing taken off, and it serves as the upper bound in clamped().
    int characterCount() const override { return pane()->documentLength(); }
    QRect characterRect(int offset) const override {
        QRect r = pane()->caretRect(clamped(offset));
        r.setWidth(std::max(pane()->fontMetrics().horizontalAdvance(text(offset, offset + 1)), 1));
        return QRect(pane()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = pane()->viewport()->mapFromGlobal(point);
        if (!pane()->viewport()->rect().contains(local))
            return -1;
        return pane()->positionAt(local);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
        return line(pane()->visualLineAt(clamped(offset)), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
        const PaneScreenView::TextRange at = pane()->visualLineAt(clamped(offset));
        if (at.start == 0) {
            *start = *end = 0;
            return QString();
        }
        return line(pane()->visualLineAt(at.start - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
        const PaneScreenView::TextRange at = pane()->visualLineAt(clamped(offset));
        if (at.end >= characterCount()) {
            *start = *end = characterCount();
            return QString();
        }
        return line(pane()->visualLineAt(at.end), start, end);
    }
    void scrollToSubstring(int start, int end) override {
        // Brings the end into view first, then sets the caret at the start with both ends equal,
        // so an earlier selection is dropped.
        pane()->ensureVisible(clamped(end));
        pane()->setSelection(clamped(start), clamped(start));
    }
    QString attributes(int offset, int* start, int* end) const override {
        const PaneScreenView::ColourRun run = pane()->colourRunAt(clamped(offset));
        *start = run.start;
        *end = run.end;
        if (!run.colour)
            return QString();
        return QStringLiteral("color:rgb(%1,%2,%3);")
            .arg(run.colour->red())
            .arg(run.colour->green())
            .arg(run.colour->blue());
    }

private:
    QString line(PaneScreenView::TextRange r, int* start, int* end) const {
        *start = r.start;
        *end = r.end;
        return text(r.start, r.end);
    }
    PaneScreenView* pane() const { return static_cast<PaneScreenView*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // The name is the meta-object's, namespace included, so renaming the class or the namespace
    // means changing this string too; otherwise the pane silently falls back to a plain widget's
    // interface. The widget check comes before the cast. Qt takes ownership of the interface
    // returned.
    if (className == QLatin1String("telvira::PaneView") && object && object->isWidgetType())
        return new PaneAccessible(static_cast<PaneView*>(object));
    if (className == QLatin1String("telvira::PaneScreenView") && object && object->isWidgetType())
        return new ScreenPaneAccessible(static_cast<PaneScreenView*>(object));
    // Null tells Qt that this factory does not handle the class, and it goes on looking elsewhere.
    return nullptr;
}

} // namespace

void installPaneAccessibility() {
    // The initialiser of a local static runs on the first call only, so later calls do not reach
    // installFactory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace telvira
