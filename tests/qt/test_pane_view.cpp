// SPDX-License-Identifier: GPL-3.0-or-later
// The reading pane view: model-to-document positions, buffered appends that end up as the
// model's text, colouring drawn per block, Ctrl+Home, and the text size.
#include "qt/mainwindow/PaneView.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using telvira::PaneMapping;
using telvira::PaneView;
using telvira::ReadingPane;
using telvira::settle;

namespace {

// What the document must hold for a model text: each CR LF, lone CR or lone LF one break.
QString expectedDocument(const std::u16string& model) {
    QString out;
    for (size_t i = 0; i < model.size(); ++i) {
        if (model[i] == u'\r' && i + 1 < model.size() && model[i + 1] == u'\n') {
            out += QLatin1Char('\n');
            ++i;
        } else if (model[i] == u'\r') {
            out += QLatin1Char('\n');
        } else {
            out += QChar(model[i]);
        }
    }
    return out;
}

// Document position of a model position: every LF of a CR LF before it is gone.
size_t expectedPosition(const std::u16string& model, size_t pos) {
    size_t dropped = 0;
    for (size_t i = 1; i < pos && i < model.size(); ++i)
        if (model[i] == u'\n' && model[i - 1] == u'\r')
            ++dropped;
    return pos - dropped;
}

// Lets the event loop go idle once, as it does when no loop of the program is running.
QString documentText(const PaneView& view) {
    return view.document()->toPlainText();
}

// Foreground colour the highlighter gave a document position, or an invalid colour.
QColor drawnColour(const PaneView& view, int docPos) {
    const QTextBlock block = view.document()->findBlock(docPos);
    const int offset = docPos - block.position();
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (offset >= r.start && offset < r.start + r.length)
            return r.format.foreground().color();
    return QColor();
}

} // namespace

class PaneViewTest : public QObject {
    Q_OBJECT

private slots:
    void mappingFollowsLineBreaks_data();
    void mappingFollowsLineBreaks();
    void longLinesAreCutIntoBoundedBlocks();
    void copyingGivesTheModelTextWithoutTheCuts();
    void appendsWaitForAFlushAndEndAsTheModelText();
    void idleLoopShowsWhatIsLeft();
    void longTextGoesInOverSeveralFlushesWithItsColours();
    void appendAddsAtTheEndWithoutRebuilding();
    void colouringDrawsOnlyTheSpanAndAppendRemovesIt();
    void colouringAcrossABlockBreak();
    void colouringOffScreenIsDrawnWhenItScrollsIntoView();
    void ctrlHomeMovesToTheTop();
    void textSizeByKeysAndWheelStaysBetween8And36();
    void textSizeKeepsColouringPositionsAndTheLineRead();
    void screenReaderLinesAreTheLinesOnScreen();
    void screenReaderRequestScrollsThePlaceIntoView();
    void f3SelectsTheNextAndPreviousHit();
};

void PaneViewTest::mappingFollowsLineBreaks_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("crlf pair") << QStringList{QStringLiteral("A\r\n\r\nB")};
    QTest::newRow("lone cr and lf") << QStringList{QStringLiteral("a\rb\nc\r\n")};
    QTest::newRow("crlf split over appends")
        << QStringList{QStringLiteral("one\r"), QStringLiteral("\ntwo\r"), QStringLiteral("\n")};
    QTest::newRow("empty lines and tail")
        << QStringList{QStringLiteral("\r\n\r\n"), QStringLiteral("x"), QStringLiteral("\r\ny")};
    QTest::newRow("paragraph separator") << QStringList{QStringLiteral("p\u2029q\r\nr")};
    // Breaks at every place in a run of eight units, beside characters above U+2028 that break
    // nothing, over appends that end mid-run.
    QTest::newRow("breaks among long runs")
        << QStringList{QStringLiteral("abcdefg\r\nhijklmnopq\u2030rstu\u2029vwxyzşğ"),
                       QStringLiteral("ABCDEFGHIJKLMNOP\r"),
                       QStringLiteral("\nQRSTUVWXYZ\uFFFD0123456789\n\n0123456\r7")};
}

// Every model position, taken in pieces, lands where the document has that character.
void PaneViewTest::mappingFollowsLineBreaks() {
    QFETCH(QStringList, pieces);
    PaneMapping mapping;
    std::u16string model;
    QString document;
    for (const QString& piece : pieces) {
        const size_t from = model.size();
        model += piece.toStdU16String();
        document += QString::fromStdU16String(mapping.take(model, from));
    }
    QString expected = expectedDocument(model);
    expected.replace(QChar(0x2029), QLatin1Char('\n'));
    QCOMPARE(document, expected);
    QCOMPARE(mapping.documentLength(), size_t(document.size()));
    QCOMPARE(mapping.blockCount(), size_t(document.count(QLatin1Char('\n')) + 1));
    for (size_t p = 0; p <= model.size(); ++p)
        QCOMPARE(mapping.toDocument(p), expectedPosition(model, p));
    // Each block's first model character is its first document character.
    for (size_t b = 0; b < mapping.blockCount(); ++b)
        QCOMPARE(mapping.blockAt(mapping.blockStart(b)), b);
}

// A long line becomes several blocks, cut after a blank where one comes soon and never inside a
// surrogate pair; every model character still lands on itself and maps back.
void PaneViewTest::longLinesAreCutIntoBoundedBlocks() {
    std::u16string model = u"başlık\r\n";
    for (int i = 0; model.size() < 12'000; ++i)
        model += i % 9 ? u'a' : u' ';
    // A pair whose first half would be the last unit a block may hold.
    model += u"\r\n" + std::u16string(PaneMapping::kLongBlock + PaneMapping::kBlankWait - 1, u'b');
    model += u"\U0001F600\U0001F600" + std::u16string(9000, u'c') + u"\r\nson";
    for (size_t piece : {size_t(5), size_t(777), model.size()}) {
        PaneMapping mapping;
        QString document;
        for (size_t from = 0; from < model.size(); from += piece)
            document += QString::fromStdU16String(
                mapping.take(std::u16string_view(model).substr(0, from + piece), from));
        QCOMPARE(mapping.blockCount(), size_t(document.count(QLatin1Char('\n')) + 1));
        QVERIFY(mapping.blockCount() > 6);
        for (const QString& block : document.split(QLatin1Char('\n'))) {
            // One more unit when the last would have split a pair.
            QVERIFY(size_t(block.size()) <= PaneMapping::kLongBlock + PaneMapping::kBlankWait + 1);
            QVERIFY(block.isEmpty() || !block.back().isHighSurrogate());
        }
        for (size_t b = 0; b + 1 < mapping.blockCount(); ++b) {
            const size_t end = mapping.toDocument(mapping.blockStart(b + 1)) - 1;
            const bool cut = model[mapping.toModel(end)] != u'\r';
            if (cut && model[mapping.blockStart(b + 1) - 1] != u' ')
                QVERIFY(mapping.blockStart(b + 1) - mapping.blockStart(b) >=
                        PaneMapping::kLongBlock + PaneMapping::kBlankWait);
        }
        for (size_t p = 0; p < model.size(); ++p) {
            if (model[p] == u'\r' || model[p] == u'\n')
                continue;
            const size_t d = mapping.toDocument(p);
            QCOMPARE(document.at(int(d)).unicode(), model[p]);
            QCOMPARE(mapping.toModel(d), p);
        }
        QCOMPARE(mapping.plainText(model, 0, mapping.documentLength()),
                 expectedDocument(model).toStdU16String());
    }
}

void PaneViewTest::copyingGivesTheModelTextWithoutTheCuts() {
    ReadingPane model;
    PaneView view(model);
    std::u16string text = u"başlık\r\n";
    for (int i = 0; i < 3000; ++i)
        text += u"kelime ";
    text += u"\r\nson";
    model.setText(text);
    QVERIFY(view.document()->blockCount() > 4);
    view.selectAll();
    view.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedDocument(text));
    QTextCursor part(view.document());
    part.setPosition(3);
    part.setPosition(view.document()->characterCount() - 3, QTextCursor::KeepAnchor);
    view.setTextCursor(part);
    view.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             expectedDocument(text.substr(3, text.size() - 5)));
}

void PaneViewTest::appendsWaitForAFlushAndEndAsTheModelText() {
    ReadingPane model;
    PaneView view(model);
    model.setText(u"Başlık\r\n");
    QCOMPARE(documentText(view), QStringLiteral("Başlık\n"));
    for (int i = 1; i <= 200; ++i)
        model.append(u"\r\n" + std::u16string(i % 7 ? u"satır " : u"") + u"\r");
    model.append(u"\nson");
    // Nothing shown until a flush point: appends are buffered, not inserted one by one.
    QCOMPARE(documentText(view), QStringLiteral("Başlık\n"));
    QVERIFY(view.hasPendingWork());
    view.flush();
    QVERIFY(!view.hasPendingWork());
    QCOMPARE(documentText(view), expectedDocument(model.text()));
    QCOMPARE(view.document()->blockCount(), int(view.mapping().blockCount()));
}

void PaneViewTest::idleLoopShowsWhatIsLeft() {
    ReadingPane model;
    PaneView view(model);
    model.append(u"ilk\r\nikinci");
    settle();
    QCOMPARE(documentText(view), QStringLiteral("ilk\nikinci"));
}

// No flush puts more than kAppendUnits into the document, so none keeps the event loop long;
// a span coloured before its text came in is drawn once that text is on screen.
void PaneViewTest::longTextGoesInOverSeveralFlushesWithItsColours() {
    ReadingPane model;
    PaneView view(model);
    view.resize(300, 120);
    view.show();
    std::u16string text;
    while (text.size() < 3 * PaneView::kAppendUnits)
        text += std::u16string(1000, u'a') + u"\r\n";
    text += u"son kelime";
    model.append(text);
    model.setSelectionStart(text.size() - 6);
    model.setSelectionLength(6);
    model.setSelectionColour(ReadingPane::kRed);
    int flushes = 0;
    for (; view.hasPendingWork() && flushes < 10; ++flushes) {
        const int before = view.document()->characterCount();
        view.flush();
        QVERIFY(size_t(view.document()->characterCount() - before) <= PaneView::kAppendUnits);
    }
    QCOMPARE(flushes, 4);
    QCOMPARE(documentText(view), expectedDocument(model.text()));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const int last = static_cast<int>(view.mapping().toDocument(text.size() - 6));
    QCOMPARE(drawnColour(view, last), QColor(255, 0, 0));
    QVERIFY(!drawnColour(view, last - 2).isValid());
    // When the event loop goes idle, it takes the rest in the same steps, coming back for more.
    model.append(u"\r\n" + text);
    for (int i = 0; i < 500 && view.hasPendingWork(); ++i)
        settle();
    QCOMPARE(documentText(view), expectedDocument(model.text()));
}

void PaneViewTest::appendAddsAtTheEndWithoutRebuilding() {
    ReadingPane model;
    PaneView view(model);
    model.setText(u"1. ayet\r\n");
    QList<int> changedAt;
    connect(view.document(), &QTextDocument::contentsChange, this,
            [&](int from, int, int) { changedAt << from; });
    model.append(u"2. ayet\r\n");
    view.flush();
    model.append(u"3. ayet");
    view.flush();
    QCOMPARE(changedAt, (QList<int>{8, 16}));
    // The caret stays where it was, so the reader is not pulled down by new text.
    QCOMPARE(view.textCursor().position(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void PaneViewTest::colouringDrawsOnlyTheSpanAndAppendRemovesIt() {
    ReadingPane model;
    PaneView view(model);
    model.setText(u"aa\r\nxx kelime yy\r\n");
    model.append(u"kelime");
    // Colouring text still buffered puts that text in first.
    model.setSelectionStart(7);
    model.setSelectionLength(6);
    model.setSelectionColour(ReadingPane::kRed);
    model.setSelectionStart(18);
    model.setSelectionLength(6);
    model.setSelectionColour(ReadingPane::kRed);
    view.flush();
    QCOMPARE(documentText(view), QStringLiteral("aa\nxx kelime yy\nkelime"));
    const QColor red(255, 0, 0);
    for (int p : {6, 11, 16, 21})
        QCOMPARE(drawnColour(view, p), red);
    for (int p : {0, 5, 12, 15})
        QVERIFY(!drawnColour(view, p).isValid());

    model.append(u"\r\nyeni");
    view.flush();
    QCOMPARE(documentText(view), QStringLiteral("aa\nxx kelime yy\nkelime\nyeni"));
    QVERIFY(!drawnColour(view, 6).isValid());
}

void PaneViewTest::colouringAcrossABlockBreak() {
    ReadingPane model;
    PaneView view(model);
    model.setText(u"abc\r\ndef");
    model.setSelectionStart(1);
    model.setSelectionLength(6); // "bc", CR LF, "de"
    model.setSelectionColour(ReadingPane::kRed);
    view.flush();
    const QColor red(255, 0, 0);
    QVERIFY(!drawnColour(view, 0).isValid());
    QCOMPARE(drawnColour(view, 1), red);
    QCOMPARE(drawnColour(view, 4), red);
    QCOMPARE(drawnColour(view, 5), red);
    QVERIFY(!drawnColour(view, 6).isValid());
}

void PaneViewTest::colouringOffScreenIsDrawnWhenItScrollsIntoView() {
    ReadingPane model;
    PaneView view(model);
    view.resize(300, 120);
    view.show();
    std::u16string text;
    for (int i = 1; i <= 200; ++i)
        text += u"satır kelime\r\n";
    model.setText(text);
    const size_t first = 6, last = text.size() - 8; // "kelime" of the first and last lines
    for (size_t at : {first, last}) {
        model.setSelectionStart(at);
        model.setSelectionLength(6);
        model.setSelectionColour(ReadingPane::kRed);
    }
    view.flush();
    const QColor red(255, 0, 0);
    const int lastDoc = static_cast<int>(view.mapping().toDocument(last));
    QCOMPARE(drawnColour(view, 6), red);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(drawnColour(view, lastDoc), red);
}

void PaneViewTest::ctrlHomeMovesToTheTop() {
    ReadingPane model;
    PaneView view(model);
    view.resize(300, 120);
    view.show();
    std::u16string text;
    for (int i = 1; i <= 80; ++i)
        text += u"satır\r\n";
    model.setText(text);
    view.moveCursor(QTextCursor::End);
    view.ensureCursorVisible();
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view.textCursor().position(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void ctrlWheel(PaneView& view, int delta, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    const QPointF at(10, 10);
    QWheelEvent e(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &e);
}

void PaneViewTest::textSizeByKeysAndWheelStaysBetween8And36() {
    ReadingPane model;
    PaneView view(model);
    QCOMPARE(view.textSize(), 8.25);
    QCOMPARE(view.font().pixelSize(), 11);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view.textSize(), 9.0);
    QTest::keyClick(&view, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view.textSize(), 10.0);
    QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(view.textSize(), 9.0);
    QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view.textSize(), 8.25);
    QCOMPARE(view.font().pixelSize(), 11);

    ctrlWheel(view, 60); // half a notch: not yet a step
    QCOMPARE(view.textSize(), 8.25);
    ctrlWheel(view, 60);
    QCOMPARE(view.textSize(), 9.0);
    ctrlWheel(view, 120 * 40);
    QCOMPARE(view.textSize(), 36.0);
    QCOMPARE(view.font().pixelSize(), 48);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view.textSize(), 36.0);
    ctrlWheel(view, -120 * 40);
    QCOMPARE(view.textSize(), 8.0);
    ctrlWheel(view, 120, Qt::NoModifier); // a plain wheel scrolls and leaves the size
    QCOMPARE(view.textSize(), 8.0);
}

void PaneViewTest::textSizeKeepsColouringPositionsAndTheLineRead() {
    ReadingPane model;
    PaneView view(model);
    view.resize(300, 120);
    view.show();
    std::u16string text;
    for (int i = 1; i <= 60; ++i)
        text += u"satır " + std::u16string(i == 20 ? u"kelime" : u"metin") +
                u" uzun bir satır, dar bölmede birkaç satıra kırılır\r\n";
    model.setText(text);
    const size_t word = text.find(u"kelime");
    model.setSelectionStart(word);
    model.setSelectionLength(6);
    model.setSelectionColour(ReadingPane::kRed);
    const int doc = static_cast<int>(view.mapping().toDocument(word));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 3);
    view.flush();
    const int top = view.cursorForPosition(QPoint(2, 2)).block().blockNumber();
    QVERIFY(top > 5);
    QVERIFY(view.document()->findBlockByNumber(top).layout()->lineCount() > 1); // wrapped
    QCOMPARE(drawnColour(view, doc), QColor(255, 0, 0));

    for (int step = 0; step < 3; ++step)
        view.growText();
    QCOMPARE(view.textSize(), 11.0);
    QCOMPARE(drawnColour(view, doc), QColor(255, 0, 0));
    QCOMPARE(view.cursorForPosition(QPoint(2, 2)).block().blockNumber(), top);
    // Model positions still land on the same characters, as the menu's position does.
    QTextCursor at(view.document());
    at.setPosition(doc + 1);
    QCOMPARE(view.modelPositionAt(view.cursorRect(at).center() + QPoint(1, 0)), word + 1);
    QCOMPARE(model.text(), text);
}

namespace {

// A narrow pane over a few short lines and one verse that wraps onto several.
struct WrappedPane {
    ReadingPane model;
    PaneView view{model};
    std::u16string verse;
    WrappedPane() {
        view.resize(220, 120);
        view.show();
        for (int i = 0; i < 12; ++i)
            verse += u"uzun ayet kelimesi ";
        verse += u"son";
        std::u16string text;
        for (int i = 1; i <= 40; ++i)
            text += (i == 3 ? verse : u"kısa satır") + u"\r\n";
        model.setText(text);
        view.flush();
    }
    QAccessibleTextInterface* text() {
        return QAccessible::queryAccessibleInterface(&view)->textInterface();
    }
    int verseStart() const { return int(view.mapping().toDocument(model.text().find(u"uzun"))); }
};

} // namespace

// Line by line as the pane shows them: the wrapped verse is several lines that together are
// the verse, the last ending after its break, and before/after step over one line each.
void PaneViewTest::screenReaderLinesAreTheLinesOnScreen() {
    WrappedPane p;
    QAccessibleTextInterface* text = p.text();
    QVERIFY(text);
    const int verseStart = p.verseStart();
    QString joined;
    QStringList lines;
    int s = 0, e = 0;
    for (int at = verseStart; at < verseStart + int(p.verse.size()); at = e) {
        lines << text->textAtOffset(at, QAccessible::LineBoundary, &s, &e);
        QCOMPARE(s, at);
        joined += lines.back();
    }
    QVERIFY(lines.size() >= 3);
    QCOMPARE(joined, QString::fromStdU16String(p.verse) + QLatin1Char('\n'));
    // From the middle of the second line.
    const int middle = verseStart + int(lines[0].size()) + 3;
    QCOMPARE(text->textAtOffset(middle, QAccessible::LineBoundary, &s, &e), lines[1]);
    QCOMPARE(text->textBeforeOffset(middle, QAccessible::LineBoundary, &s, &e), lines[0]);
    QCOMPARE(s, verseStart);
    QCOMPARE(text->textAfterOffset(middle, QAccessible::LineBoundary, &s, &e), lines[2]);
    QCOMPARE(text->textBeforeOffset(verseStart, QAccessible::LineBoundary, &s, &e),
             QStringLiteral("kısa satır\n"));
    // The ends: nothing before the first line, nothing after the last.
    QCOMPARE(text->textBeforeOffset(2, QAccessible::LineBoundary, &s, &e), QString());
    const int count = text->characterCount();
    QCOMPARE(text->textAfterOffset(count - 1, QAccessible::LineBoundary, &s, &e), QString());
    // Down moves the caret one line on screen: the line at the caret is the next line.
    QTextCursor c(p.view.document());
    c.setPosition(verseStart);
    p.view.setTextCursor(c);
    QTest::keyClick(&p.view, Qt::Key_Down);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &s, &e),
             lines[1]);
}

// A reader that asks for a place far down, or moves the caret there, gets it on screen.
void PaneViewTest::screenReaderRequestScrollsThePlaceIntoView() {
    WrappedPane p;
    QAccessibleTextInterface* text = p.text();
    const int last = text->characterCount() - 3;
    const QRect pane(p.view.viewport()->mapToGlobal(QPoint(0, 0)), p.view.viewport()->size());
    QVERIFY(!pane.contains(text->characterRect(last).center()));
    text->scrollToSubstring(last, last + 2);
    QVERIFY(pane.contains(text->characterRect(last).center()));
    text->setCursorPosition(p.verseStart());
    QVERIFY(pane.contains(text->characterRect(p.verseStart()).center()));
}

void PaneViewTest::f3SelectsTheNextAndPreviousHit() {
    WrappedPane p;
    const std::u16string& t = p.model.text();
    std::vector<size_t> hits;
    for (size_t at = t.find(u"satır"); at != std::u16string::npos; at = t.find(u"satır", at + 1))
        hits.push_back(at);
    for (size_t at : hits) {
        p.model.setSelectionStart(at);
        p.model.setSelectionLength(5);
        p.model.setSelectionColour(ReadingPane::kRed);
    }
    const auto selected = [&] {
        return p.view.mapping().plainText(t, size_t(p.view.textCursor().selectionStart()),
                                          size_t(p.view.textCursor().selectionEnd()));
    };
    const auto selectedAt = [&] {
        return p.view.mapping().toModel(size_t(p.view.textCursor().selectionStart()));
    };
    QTest::keyClick(&p.view, Qt::Key_F3);
    QCOMPARE(selected(), u"satır");
    QCOMPARE(selectedAt(), hits[0]);
    QTest::keyClick(&p.view, Qt::Key_F3);
    QCOMPARE(selectedAt(), hits[1]);
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selectedAt(), hits[0]);
    // Nothing before the first: the selection stays.
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selectedAt(), hits[0]);
    // The last hit, far down, is scrolled into view.
    QTest::keyClick(&p.view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&p.view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(!p.view.textCursor().hasSelection());
    QTextCursor end(p.view.document());
    end.movePosition(QTextCursor::End);
    p.view.setTextCursor(end);
    QTest::keyClick(&p.view, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selectedAt(), hits.back());
    QVERIFY(p.view.viewport()->rect().contains(p.view.cursorRect().center()));
}

QTEST_MAIN(PaneViewTest)
#include "test_pane_view.moc"
