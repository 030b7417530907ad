// SPDX-License-Identifier: GPL-3.0-or-later
// The go-to box, the word modes and the counts per chapter in the main window.
#include "qt/mainwindow/LookupControls.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>

#include "core/form/MainForm.h"
#include "core/reading/ChapterReader.h"
#include "core/search/HitsPerChapter.h"
#include "core/text/Texts.h"
#include "qt/mainwindow/ChapterCountsWindow.h"
#include "qt/mainwindow/GoToBox.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/widgets/SearchBox.h"

namespace telvira {
namespace {

QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

const QKeySequence kCountsKey(Qt::CTRL | Qt::Key_I);

// Inserts the entries after the one named `after`, or first when there is none.
void insertAfter(QMenu& menu, const QString& after, const QList<QAction*>& entries) {
    const QList<QAction*> all = menu.actions();
    qsizetype at = 0;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i]->objectName() == after)
            at = i + 1;
    menu.insertActions(all.value(at), entries);
}

} // namespace

LookupControls::LookupControls(QWidget* window, MainForm& form, SearchBox* searchBox,
                               PaneSurface* pane)
    : QObject(window), window_(window), form_(form), searchBox_(searchBox), pane_(pane) {
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_L)}) {
        auto* shortcut = new QShortcut(key, window);
        connect(shortcut, &QShortcut::activated, this, [this] { openGoTo(); });
    }

    auto* counts = new QShortcut(kCountsKey, window);
    connect(counts, &QShortcut::activated, this, [this] { openChapterCounts(); });

    auto countsEntry = [this](QMenu& menu) {
        auto* a = new QAction(qs(texts::kChapterCounts), &menu);
        a->setObjectName(QStringLiteral("chapterCountsEntry"));
        a->setShortcut(kCountsKey);
        a->setShortcutVisibleInContextMenu(true);
        // Opened once the menu has closed, so the new window takes the focus from it.
        connect(a, &QAction::triggered, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { openChapterCounts(); }, Qt::QueuedConnection);
        });
        return a;
    };
    auto searchMenu = searchBox_->addMenuEntries;
    searchBox_->addMenuEntries = [this, searchMenu, countsEntry](QMenu& menu) {
        if (searchMenu)
            searchMenu(menu);
        // The word modes come with the other search options.
        insertAfter(menu, QStringLiteral("allWords"), {countsEntry(menu)});
    };
    auto paneMenu = pane_->menuEntries();
    pane_->setMenuEntries([paneMenu, countsEntry](QMenu& menu, size_t at) {
        if (paneMenu)
            paneMenu(menu, at);
        insertAfter(menu, QStringLiteral("copyVerseQuote"), {countsEntry(menu)});
    });
}

void LookupControls::placeGoToBox() {
    // Over the pane's top left corner, as wide as the hint needs.
    goToBox_->adjustSize();
    const int width =
        std::max(goToBox_->sizeHint().width(),
                 goToBox_->fontMetrics().horizontalAdvance(qs(texts::kGoToHint)) + 40);
    goToBox_->resize(std::min(width, pane_->area()->width()), goToBox_->sizeHint().height());
    goToBox_->move(pane_->area()->mapTo(window_, QPoint(8, 8)));
}

void LookupControls::openGoTo() {
    // Made at its first use, so the window's tab chain holds it only once it has been opened.
    if (!goToBox_) {
        goToBox_ = new GoToBox(window_);
        goToBox_->follow = [this](const std::u16string& typed) { return follow(typed); };
    }
    placeGoToBox();
    goToBox_->open();
}

std::u16string LookupControls::follow(std::u16string_view typed) {
    std::u16string problem = goToReference(form_, typed);
    if (problem.empty() && wentTo)
        wentTo();
    return problem;
}

void LookupControls::goToAtStart(const std::u16string& typed) {
    const std::u16string problem = follow(typed);
    if (!problem.empty())
        form_.statusLine.setCaption(problem);
}

void LookupControls::openChapterCounts() {
    if (!counts_) {
        counts_ = new ChapterCountsWindow(window_);
        counts_->chosen = [this](size_t position) { showPanePosition(position); };
    }
    counts_->showCounts(hitsPerChapter(form_));
}

ChapterCountsWindow* LookupControls::countsWindow() const {
    return counts_;
}

void LookupControls::showPanePosition(size_t position) {
    while (pane_->hasPendingWork())
        pane_->flush();
    // From the bottom up, so the caret's line comes to the top.
    QScrollBar* bar = pane_->area()->verticalScrollBar();
    bar->setValue(bar->maximum());
    pane_->showModelPosition(position);
    window_->activateWindow();
    pane_->area()->setFocus(Qt::OtherFocusReason);
}

} // namespace telvira
