// SPDX-License-Identifier: GPL-3.0-or-later
// The compare window on screen: an ordinary desktop window that shows CompareForm's grid, follows
// the main window's chapter, verse and text size, and runs the search over its translations.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/compare/CompareForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace telvira {

class Announcer;
class CompareCellDelegate;
class CompareTable;
class MainForm;
class MainWindow;
class QtPlatform;

class CompareWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{480, 320};

    CompareWindow(CompareForm& model, MainForm& form, MainWindow& main, QtPlatform& platform,
                  QWidget* parent = nullptr);
    ~CompareWindow() override;

    // Shows the window in front with the main window's chapter.
    void open();
    // The search button: starts a search, or stops the one running.
    void searchOrStop();
    QTableView* table() const { return table_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followMain();
    void followSoon();
    void followTextSize();
    void sizeRows();
    void rowsReplaced();
    void rowsAdded();
    void showMark();
    void showStatus();
    void chooseColumns();
    void showSearching(bool on);

    CompareForm& model_;
    MainForm& form_;
    QPointer<MainWindow> main_;
    QtPlatform& platform_;
    CompareTable* grid_ = nullptr;
    CompareCellDelegate* delegate_ = nullptr;
    QToolButton* columnsButton_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QCheckBox* thisChapter_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLabel* note_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    Announcer* announcer_ = nullptr;
    bool followPending_ = false;
};

} // namespace telvira
