// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screen: draws MainForm's model in the window's layout and turns the user's
// input into MainForm's events.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

#include "core/form/MainForm.h"
#include "qt/mainwindow/PaneViewSurface.h"

class QLabel;

namespace telvira {

class Announcer;
class KeysWindow;
class LookupControls;
class SkinnedButton;
class ImageWidget;
class PictureBox;
class QtPlatform;
class SearchBox;
class SearchOptionsView;
class SelectorBox;
class StatusLabel;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The pane drawn from the model's text, or (for comparison) the one over a text document.
    MainWindow(MainForm& form, QtPlatform& platform, QWidget* parent = nullptr,
               PaneKind paneKind = PaneKind::Screen);
    ~MainWindow() override;

    // Lets the user move the window from a left press on the title strip. Starts the window
    // system's own move; where there is none the window follows the pointer until release.
    // Tests put a recorder here.
    std::function<void()> startMove;

    PaneSurface* pane() const { return paneSurface_; }
    // The go-to box, the word modes and the counts per chapter.
    LookupControls* lookup() const { return lookup_; }
    // The start option --goto, once the first chapter has been shown.
    void goToAtStart(const std::u16string& typed);
    // Opens the compare window: Ctrl+K and the pane's menu; the program sets it.
    std::function<void()> openCompare;

    // Shows the window and runs its first activation at once: the first show is one, whether
    // or not a window manager hands the window the focus. The yields leave the event loop
    // alone for a frame's time, so a start-up that ends by then is painted once, whole.
    static constexpr qint64 kFrameNs = 16'000'000;
    void showAndStart(qint64 holdNs = kFrameNs);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr qint64 kFrameMs = 16;
    QElapsedTimer sincePaint_;
    bool paintPutOff_ = false;

    void activated();
    void buildLayout();
    void stack();
    void wireModel();
    void wireInput();
    void moveByHand(QObject* watched, QEvent* event);

    // Keeps a view step in line with a model's notices for as long as the window lives.
    template <class F> void follow(Observers<>& changed, F step) {
        QPointer<MainWindow> self(this);
        changed.add([self, step] {
            if (self)
                step();
        });
        step();
    }
    // Each control with its model.
    struct SelectorLink {
        SelectorBox* view;
        ComboBox* model;
    };
    struct ButtonLink {
        SkinnedButton* view;
        PushButton* model;
    };
    std::array<SelectorLink, 3> selectors() const;
    std::array<ButtonLink, 6> buttons() const;
    static void showSelector(SelectorBox& view, const ComboBox& model);
    void announceIfFocusMoved(SelectorBox& view);
    // Says the heading ("2. Ayet", a selector's name) and the text of the verse the verse
    // selector names; the heading alone on "Tamamı". After a step, a chosen verse, or a
    // reference gone to.
    void announceVerse(const QString& heading);
    // The heading followed by ". " and that verse's text, as announceVerse says it.
    QString withVerse(const QString& heading);
    static void showButton(SkinnedButton& view, const PushButton& model);
    template <class W> W* child(const char* name) const {
        return findChild<W*>(QString::fromLatin1(name));
    }
    void showFocus();
    FocusTarget targetOf(QWidget* w) const;
    QWidget* widgetFor(FocusTarget target) const;

    MainForm& form_;
    QtPlatform& platform_;

    SelectorBox* chapterSelector_ = nullptr;
    SelectorBox* verseSelector_ = nullptr;
    SelectorBox* scopeSelector_ = nullptr;
    SkinnedButton* searchButton_ = nullptr;
    SkinnedButton* aboutButton_ = nullptr;
    SkinnedButton* webButton_ = nullptr;
    SkinnedButton* closeButton_ = nullptr;
    SkinnedButton* nextButton_ = nullptr;
    SkinnedButton* previousButton_ = nullptr;
    std::array<bool, 6> keyHeld_{}; // Space or Enter down on the button, in buttons()' order
    SearchBox* searchBox_ = nullptr;
    QAbstractScrollArea* pane_ = nullptr;
    PaneSurface* paneSurface_ = nullptr;
    PaneKind paneKind_;
    ImageWidget* titleStrip_ = nullptr;
    ImageWidget* titleIcon_ = nullptr;
    QLabel* titleCaption_ = nullptr;
    QLabel* progressCounter_ = nullptr;
    StatusLabel* statusLine_ = nullptr;
    QLabel* progressTotal_ = nullptr;
    QLabel* progressDone_ = nullptr;
    QLabel* progressFill_ = nullptr;
    PictureBox* busyPanel_ = nullptr;
    Announcer* announcer_ = nullptr;
    SearchOptionsView* searchOptions_ = nullptr;
    QPointer<KeysWindow> keysWindow_;
    LookupControls* lookup_ = nullptr;
    QTimer holdTimer_{this};

    bool counterPressed_ = false;
    bool movingByHand_ = false;
    QPoint pressGlobal_;
    QPoint grabOffset_;
};

} // namespace telvira
