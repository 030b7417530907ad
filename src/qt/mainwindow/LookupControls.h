// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's ways to look things up: the go-to box (Ctrl+G, Ctrl+L), the two word modes
// of the search (menu entries, Ctrl+B and Ctrl+J) and the counts-per-chapter list (Ctrl+I and
// a menu entry), wired beside the window's own input.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

#include <string>

namespace telvira {

class ChapterCountsWindow;
class GoToBox;
class MainForm;
class PaneSurface;
class SearchBox;

class LookupControls : public QObject {
    Q_OBJECT

public:
    // Adds its entries to the menus the window has set up already.
    LookupControls(QWidget* window, MainForm& form, SearchBox* searchBox, PaneSurface* pane);

    void openGoTo();
    // The start option: follows the reference as the box would; what it says goes to the
    // status line.
    void goToAtStart(const std::u16string& typed);
    void openChapterCounts();
    // Shows a pane position at the pane's top, with the caret there and the focus in the pane.
    void showPanePosition(size_t position);

    // Runs after a reference was followed, box or start option, to say where it led.
    std::function<void()> wentTo;

    // Null until the box is first opened.
    GoToBox* goToBox() const { return goToBox_; }
    ChapterCountsWindow* countsWindow() const;

private:
    void placeGoToBox();
    // goToReference, then wentTo when it led somewhere.
    std::u16string follow(std::u16string_view typed);

    QWidget* window_;
    MainForm& form_;
    SearchBox* searchBox_;
    PaneSurface* pane_;
    GoToBox* goToBox_ = nullptr;
    QPointer<ChapterCountsWindow> counts_;
};

} // namespace telvira
