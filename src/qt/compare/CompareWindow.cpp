// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window: layout, the main window followed, the search's start and stop.
#include "qt/compare/CompareWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/form/MainForm.h"
#include "core/text/ChapterNumber.h"
#include "core/text/Texts.h"
#include "qt/compare/CompareTable.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/PaneViewSurface.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/widgets/Announcer.h"

namespace telvira {

namespace {

QString qs(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Rows are sized to their text while a grid this long stays quick to lay out; a longer search
// list keeps rows of two lines, and the whole text is in the cell's tooltip and for a reader.
constexpr int kSizedRows = 1500;

} // namespace

CompareWindow::CompareWindow(CompareForm& model, MainForm& form, MainWindow& main,
                             QtPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), form_(form), main_(&main), platform_(platform) {
    setObjectName(QStringLiteral("compareWindow"));
    // The main window is a tool window: closing this one alone must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(qs(texts::kCompareWindowTitle));
    setWindowIcon(main.windowIcon());
    setMinimumSize(kMinimumSize);
    resize(900, 600);

    columnsButton_ = new QToolButton(this);
    columnsButton_->setObjectName(QStringLiteral("compareColumns"));
    columnsButton_->setText(qs(texts::kCompareTranslations));
    columnsButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(columnsButton_);
    for (size_t i = 0; i < model_.installed().size(); ++i) {
        QAction* a = menu->addAction(qs(model_.installed()[i].name));
        a->setCheckable(true);
        a->setData(static_cast<qulonglong>(i));
        connect(a, &QAction::toggled, this, [this] { chooseColumns(); });
    }
    columnsButton_->setMenu(menu);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("compareSearchBox"));
    searchBox_->setAccessibleName(qs(texts::kSearchBoxName));
    searchBox_->setClearButtonEnabled(true);
    thisChapter_ = new QCheckBox(qs(texts::kCompareThisChapter), this);
    thisChapter_->setObjectName(QStringLiteral("compareThisChapter"));
    searchButton_ = new QPushButton(qs(texts::kSearchCaption), this);
    searchButton_->setObjectName(QStringLiteral("compareSearchButton"));
    searchButton_->setAutoDefault(false);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("compareNote"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();

    grid_ = new CompareTable(model_, this);
    delegate_ = new CompareCellDelegate(model_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("compareTable"));
    table_->setAccessibleName(qs(texts::kCompareTableName));
    table_->setModel(grid_);
    table_->setItemDelegate(delegate_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A scroll bar that came and went would narrow the columns and size every row again.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignTop);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("compareStatus"));
    status_->setTextFormat(Qt::PlainText);
    announcer_ = new Announcer(this);

    auto* top = new QHBoxLayout;
    top->addWidget(columnsButton_);
    top->addWidget(searchBox_, 1);
    top->addWidget(thisChapter_);
    top->addWidget(searchButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    connect(searchButton_, &QPushButton::clicked, this, &CompareWindow::searchOrStop);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        if (!model_.searching())
            searchOrStop();
    });

    QPointer<CompareWindow> self(this);
    auto guarded = [self](void (CompareWindow::*step)()) {
        return [self, step] {
            if (self)
                (self->*step)();
        };
    };
    model_.rowsReplaced.add(guarded(&CompareWindow::rowsReplaced));
    model_.rowsAdded.add(guarded(&CompareWindow::rowsAdded));
    model_.markMoved.add(guarded(&CompareWindow::showMark));
    model_.statusChanged.add(guarded(&CompareWindow::showStatus));
    model_.yield = [self, &platform, &form, &model] {
        platform.yield();
        if (form.ended() || !self)
            model.stop();
    };
    form_.chapterSelector.changed.add(guarded(&CompareWindow::followSoon));
    form_.verseSelector.changed.add(guarded(&CompareWindow::followSoon));
    main.pane()->area()->installEventFilter(this);

    // The columns shown are checked in the menu without showing the chapter once per entry.
    const QSignalBlocker quiet(menu);
    for (QAction* a : menu->actions()) {
        const size_t i = a->data().toULongLong();
        const auto& shown = model_.shown();
        const QSignalBlocker one(a);
        a->setChecked(std::find(shown.begin(), shown.end(), i) != shown.end());
    }
    followTextSize();
    rowsReplaced();
}

CompareWindow::~CompareWindow() {
    model_.stop();
    model_.yield = nullptr;
}

void CompareWindow::open() {
    // While hidden the grid takes the rows without sizing them; the show sizes them once.
    if (!model_.searching())
        followMain();
    show();
    raise();
    activateWindow();
    // The arrows go through the rows at once, and a screen reader starts on the grid.
    table_->setFocus();
}

void CompareWindow::followSoon() {
    if (followPending_ || !isVisible())
        return;
    followPending_ = true;
    // A chapter choice changes both lists many times; the window follows once it is done.
    QTimer::singleShot(0, this, [this] {
        followPending_ = false;
        followMain();
    });
}

void CompareWindow::followMain() {
    if (form_.chapterSelector.selectedIndex() < 0)
        return;
    const int verse = std::max<int>(0, form_.verseSelector.selectedIndex());
    model_.showChapter(chapterStem(form_.chapterSelector.text()), verse);
}

void CompareWindow::followTextSize() {
    if (!main_ || !main_->pane())
        return;
    QFont f = font();
    f.setPixelSize(static_cast<int>(std::lround(main_->pane()->textSize() * 96.0 / 72.0)));
    table_->setFont(f);
    sizeRows();
}

// Sizing the rows to their text lays every cell out, so it is done once the window is shown
// at its width, not for each change while hidden.
void CompareWindow::sizeRows() {
    const bool sized = isVisible() && !model_.searching() && grid_->rowCount() <= kSizedRows;
    QHeaderView* rows = table_->verticalHeader();
    if (!sized)
        rows->setDefaultSectionSize(table_->fontMetrics().lineSpacing() * 2 +
                                    CompareCellDelegate::kMargin);
    const auto mode = sized ? QHeaderView::ResizeToContents : QHeaderView::Interactive;
    if (rows->sectionResizeMode(0) != mode || rows->count() == 0)
        rows->setSectionResizeMode(mode);
}

void CompareWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sizeRows();
    showMark();
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
    if (main_ && watched == main_->pane()->area() && event->type() == QEvent::FontChange)
        followTextSize();
    return QWidget::eventFilter(watched, event);
}

void CompareWindow::rowsReplaced() {
    grid_->replaced();
    sizeRows();
    std::u16string note = model_.note();
    if (model_.installed().size() < 2)
        note = texts::kCompareOnlyOne;
    else if (model_.columnCount() < 2)
        note = texts::kCompareFewColumns;
    note_->setText(qs(note));
    note_->setVisible(!note.empty());
    showMark();
    showStatus();
}

void CompareWindow::rowsAdded() {
    grid_->appended();
}

void CompareWindow::showMark() {
    const int row = model_.markedRow();
    if (row < 0) {
        table_->clearSelection();
        table_->scrollToTop();
        return;
    }
    const QModelIndex at = grid_->index(row, 0);
    table_->setCurrentIndex(at);
    table_->selectRow(row);
    table_->scrollTo(at, QAbstractItemView::PositionAtTop);
}

void CompareWindow::showStatus() {
    status_->setText(qs(model_.status()));
}

void CompareWindow::chooseColumns() {
    std::vector<size_t> chosen;
    for (QAction* a : columnsButton_->menu()->actions())
        if (a->isChecked())
            chosen.push_back(a->data().toULongLong());
    model_.setShown(std::move(chosen));
}

void CompareWindow::showSearching(bool on) {
    searchButton_->setText(qs(on ? texts::kStopCaption : texts::kSearchCaption));
    columnsButton_->setEnabled(!on);
    thisChapter_->setEnabled(!on);
}

void CompareWindow::searchOrStop() {
    if (model_.searching()) {
        model_.stop();
        return;
    }
    const std::u16string word = searchBox_->text().toStdU16String();
    if (word.empty() || model_.columnCount() == 0)
        return;
    showSearching(true);
    model_.search(word, form_.lenientLetters() ? Letters::Lenient : Letters::Exact,
                  !thisChapter_->isChecked());
    showSearching(false);
    rowsReplaced(); // the rows are sized now that the list is whole
    announcer_->announce(qs(model_.status()));
}

void CompareWindow::closeEvent(QCloseEvent* event) {
    model_.stop();
    QWidget::closeEvent(event);
}

void CompareWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !model_.searching()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace telvira
