// Main window view: layout in twips, stacking, model notices to widgets, input to MainForm.
#include "qt/mainwindow/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindow>

#include <cmath>

#include "core/form/Settings.h"
#include "core/form/Texts.h"
#include "qt/mainwindow/KeysWindow.h"
#include "qt/mainwindow/PaneView.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/widgets/Accessibility.h"
#include "qt/widgets/Announcer.h"
#include "qt/widgets/ButtonKeys.h"
#include "qt/widgets/Chrome.h"
#include "qt/widgets/EventCodes.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/ImageWidget.h"
#include "qt/widgets/LineWidget.h"
#include "qt/widgets/PictureBox.h"
#include "qt/widgets/SearchBox.h"
#include "qt/widgets/SelectorBox.h"
#include "qt/widgets/ShapeWidget.h"
#include "qt/widgets/SkinnedButton.h"
#include "qt/widgets/StatusLabel.h"
#include "qt/widgets/WindowPlace.h"

// The pictures live in a static library; without this the linker may drop them.
static void telviraInitMainWindowAssets() {
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

// The layout is kept in twips, as designed; 15 twips make one pixel.
int px(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

QRect twips(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QString qs(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

template <class W> W* place(W* w, const char* name, QRect geometry) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

template <class L = QLabel>
L* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
             const QFont& font, const QColor& ink,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = place(new L(parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setFont(font);
    label->setAlignment(align);
    label->setWordWrap(true);
    label->setMargin(0);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ink);
    label->setPalette(pal);
    return label;
}

// An opaque label without caption: a filled box.
QLabel* makeFill(QWidget* parent, const char* name, QRect geometry, const QColor& fill) {
    auto* label = makeLabel(parent, name, geometry, QString(), fonts::window(), fill);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, fill);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    return label;
}

ShapeWidget* makeShape(QWidget* parent, const char* name, QRect geometry, ShapeWidget::Kind kind,
                       std::optional<QColor> fill, std::optional<QColor> outline) {
    return place(new ShapeWidget(kind, fill, outline, parent), name, geometry);
}

ImageWidget* makeImage(QWidget* parent, const char* name, QRect geometry, const char* asset,
                       ImageWidget::Fit fit = ImageWidget::Fit::Stretch) {
    QImage picture(QStringLiteral(":/assets/") + QString::fromLatin1(asset));
    return place(new ImageWidget(picture, fit, parent), name, geometry);
}

// The key codes the skinned buttons report for the two keys that press them.
constexpr short kSpaceKey = 0x20;
constexpr short kEnterKey = 0x0D;

constexpr auto kRect = ShapeWidget::Kind::Rectangle;
constexpr auto kRounded = ShapeWidget::Kind::RoundedRectangle;

} // namespace

MainWindow::MainWindow(MainForm& form, QtPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), form_(form),
      platform_(platform) {
    telviraInitMainWindowAssets();
    installAccessibility(); // before anything asks how the window is exposed
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(qs(std::u16string(texts::kTitle)));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    setFont(fonts::window());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, chrome::kWhite);
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(px(10335), px(6750));
    move(px(1320), px(1500));

    startMove = [this] {
        QWindow* handle = windowHandle();
        if (handle && handle->startSystemMove())
            return;
        movingByHand_ = true;
        grabOffset_ = pressGlobal_ - pos();
    };

    buildLayout();
    announcer_ = new Announcer(this);
    stack();
    wireModel();
    wireInput();
    platform_.setKeyTarget(this);
    QPointer<PaneView> pane(pane_);
    platform_.addYieldHook([pane] {
        if (pane)
            pane->flushIfDue();
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout() {
    // Labels without a colour of their own lie on the window's fixed light grounds, so their
    // text is fixed too: the black of the standard scheme, whatever the desktop's theme.
    const QColor ink = chrome::kBlack;
    const QFont window = fonts::window();

    // Title strip.
    titleStrip_ = makeImage(this, "titleStrip", twips(-5040, 0, 15450, 330), "title_strip.png");
    titleIcon_ = makeImage(this, "titleIcon", twips(60, -30, 400, 345), "icon.png");
    titleCaption_ = makeLabel(this, "titleCaption", twips(420, 30, 1815, 255),
                              qs(std::u16string(texts::kTitle)), fonts::title(), ink);

    // Banner.
    makeShape(this, "banner", twips(-120, 330, 10695, 870), kRect, chrome::kPanel,
              chrome::kOutline);
    makeImage(this, "logo", twips(120, 450, 4665, 735), "logo_main.png", ImageWidget::Fit::Natural);

    // Separator under the banner.
    auto* separator = place(new PictureBox(PictureBox::Border::Sunken, chrome::kWhite, this),
                            "separator", twips(50, 1200, 10230, 100));
    auto* separatorFace =
        place(new PictureBox(PictureBox::Border::None, chrome::buttonFace(), separator->client()),
              "separatorFace", twips(0, 0, 255, 15));
    Q_UNUSED(separatorFace);
    place(new PictureBox(PictureBox::Border::None, chrome::kWhite, this), "separatorHighlight",
          twips(120, 1280, 10095, 15));

    // Chapter and verse selectors with their boxes.
    makeShape(this, "chapterBox", twips(90, 1300, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "verseBoxTop", twips(90, 1830, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "verseBoxCover", twips(105, 2040, 2610, 700), kRect, chrome::kPanel,
              std::nullopt);
    makeShape(this, "verseBoxMiddle", twips(90, 2040, 2625, 615), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "verseBoxBottom", twips(90, 2280, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);

    // Search group.
    makeLabel(this, "searchHeading", twips(120, 2910, 2535, 255), QStringLiteral("Arama"),
              fonts::windowBold(), chrome::kSlateBlue, Qt::AlignHCenter | Qt::AlignTop);
    place(new LineWidget(QPoint(px(90), px(3195)), QPoint(px(2700), px(3195)), chrome::kOutline,
                         this),
          "searchRule", QRect(QPoint(px(90), px(3195)), QSize(px(2700) - px(90), 1)));
    makeLabel(this, "searchBoxCaption", twips(180, 3315, 2415, 255),
              QStringLiteral("Aranacak kelime:"), fonts::caption(), chrome::kBlack);
    makeLabel(this, "scopeCaption", twips(180, 4035, 2415, 255), QStringLiteral("Aranacak sure"),
              fonts::caption(), chrome::kBlack);
    statusLine_ = makeLabel<StatusLabel>(this, "statusLine", twips(240, 5400, 2295, 255), QString(),
                                         window, chrome::kStatusText);
    makeShape(this, "searchGroupBody", twips(105, 2880, 2610, 3135), kRounded, chrome::kPanel,
              std::nullopt);
    makeShape(this, "searchGroupBottom", twips(90, 5640, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "searchGroupTop", twips(90, 2800, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "searchGroupOutline", twips(90, 3000, 2625, 2895), kRect, chrome::kPanel,
              chrome::kOutline);

    // Reading frame and the white ground behind the pane.
    makeShape(this, "readingFrameTop", twips(2850, 1300, 7365, 495), kRounded, std::nullopt,
              chrome::kOutline);
    makeShape(this, "readingFrame", twips(2850, 1560, 7365, 4335), kRect, std::nullopt,
              chrome::kOutline);
    makeShape(this, "readingFrameBottom", twips(2850, 5640, 7365, 495), kRounded, std::nullopt,
              chrome::kOutline);
    // The pane's ground, as the pane: the desktop's text ground.
    makeFill(this, "paneGround", twips(2865, 1440, 7335, 4575),
             QApplication::palette().color(QPalette::Base));

    // Bottom band with the progress counter and bar.
    makeImage(this, "bottomEdge", twips(0, 6240, 10740, 120), "edge_bottom.png");
    makeShape(this, "bottomBand", twips(-120, 6360, 10695, 870), kRect, chrome::kPanel,
              std::nullopt);
    // The copyright notice's place is ours to choose: the free left part of the band.
    makeLabel(this, "copyright", twips(240, 6405, 6840, 255),
              qs(std::u16string(settings::kCopyright)), window, ink);
    progressCounter_ = makeLabel(this, "progressCounter", twips(7200, 6405, 975, 255), QString(),
                                 window, ink, Qt::AlignRight | Qt::AlignTop);
    auto* progressTrack = place(new PictureBox(PictureBox::Border::Sunken, chrome::kPanel, this),
                                "progressTrack", twips(8280, 6405, 1935, 255));
    progressFill_ = makeFill(progressTrack->client(), "progressFill", twips(-30, 0, 15, 255),
                             chrome::kSlateBlue);
    auto* bottomStrip = place(new PictureBox(PictureBox::Border::Sunken, chrome::kPanel, this),
                              "bottomStrip", twips(-360, 6720, 11055, 135));
    makeFill(bottomStrip->client(), "bottomStripFace", twips(-600, -8280, 7695, 8295),
             chrome::buttonFace());

    // Side edges.
    makeImage(this, "leftEdge", twips(-30, 0, 120, 7140), "edge_left.png");
    makeImage(this, "rightEdge", twips(10240, 0, 120, 7005), "edge_right.png");

    // Hidden counters, below the bottom edge.
    progressTotal_ =
        makeLabel(this, "progressTotal", twips(6480, 8360, 375, 255), QString(), window, ink);
    progressDone_ =
        makeLabel(this, "progressDone", twips(5880, 8360, 375, 255), QString(), window, ink);

    // Windowed controls.
    combos_[0] = place(new SelectorBox(this), "chapterSelector", twips(200, 1400, 2415, 315));
    combos_[1] = place(new SelectorBox(this), "verseSelector", twips(200, 1925, 2415, 315));
    combos_[2] = place(new SelectorBox(this), "scopeSelector", twips(200, 4305, 2415, 315));
    comboModels_ = {&form_.chapterSelector, &form_.verseSelector, &form_.scopeSelector};
    searchBox_ = place(new SearchBox(this), "searchBox", twips(200, 3600, 2415, 300));
    pane_ = place(new PaneView(form_.pane, this), "pane", twips(2880, 1365, 7200, 4650));
    // A screen reader names each box after the caption beside it, not after what it shows.
    const std::pair<QWidget*, std::u16string_view> names[] = {
        {combos_[0], texts::kChapterSelectorName},
        {combos_[1], texts::kVerseSelectorName},
        {combos_[2], texts::kScopeSelectorName},
        {searchBox_, texts::kSearchBoxName},
        {pane_, texts::kPaneName},
    };
    for (auto [w, n] : names)
        w->setAccessibleName(qs(std::u16string(n)));

    struct ButtonPlace {
        const char* name;
        QRect geometry;
        bool bold;
    };
    const std::array<ButtonPlace, 6> buttonPlaces{{
        {"searchButton", twips(1440, 4800, 1095, 375), true},
        {"aboutButton", twips(7920, 840, 1095, 300), false},
        {"webButton", twips(6720, 840, 1095, 300), false},
        {"closeButton", twips(9120, 840, 1095, 300), false},
        {"nextButton", twips(1680, 2280, 915, 315), false},
        {"previousButton", twips(720, 2280, 915, 315), false},
    }};
    buttonModels_ = {&form_.searchButton, &form_.aboutButton, &form_.webButton,
                     &form_.closeButton,  &form_.nextButton,  &form_.previousButton};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] =
            place(new SkinnedButton(this), buttonPlaces[i].name, buttonPlaces[i].geometry);
        buttons_[i]->setFont(buttonPlaces[i].bold ? fonts::windowBold() : window);
    }

    // Over the pane, in the pane's colours.
    const QPalette desktop = QApplication::palette();
    busyPanel_ = place(new PictureBox(PictureBox::Border::None, desktop.color(QPalette::Base), this),
                       "busyPanel", twips(2880, 1320, 7280, 4770));
    makeLabel(busyPanel_, "busyMessage", twips(120, 120, 4815, 615),
              qs(std::u16string(texts::kPleaseWait)), fonts::busyMessage(),
              desktop.color(QPalette::Text));
}

void MainWindow::stack() {
    // Bottom first: the drawn elements in their order, then the windowed controls above them,
    // the busy panel over the pane.
    static constexpr const char* kBottomUp[] = {
        "searchGroupOutline",
        "titleStrip",
        "titleCaption",
        "chapterBox",
        "verseBoxTop",
        "searchGroupTop",
        "searchGroupBottom",
        "searchGroupBody",
        "searchHeading",
        "searchRule",
        "searchBoxCaption",
        "scopeCaption",
        "readingFrameTop",
        "readingFrameBottom",
        "readingFrame",
        "bottomEdge",
        "bottomBand",
        "copyright",
        "banner",
        "logo",
        "rightEdge",
        "leftEdge",
        "titleIcon",
        "paneGround",
        "progressCounter",
        "progressDone",
        "progressTotal",
        "verseBoxBottom",
        "verseBoxMiddle",
        "verseBoxCover",
        "statusLine",
        "separator",
        "separatorHighlight",
        "bottomStrip",
        "progressTrack",
        "chapterSelector",
        "verseSelector",
        "scopeSelector",
        "searchBox",
        "searchButton",
        "aboutButton",
        "webButton",
        "closeButton",
        "nextButton",
        "previousButton",
        "pane",
        "busyPanel",
    };
    for (const char* name : kBottomUp)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            w->raise();

    QWidget* order[] = {searchBox_,  combos_[0],  combos_[1],  combos_[2],  pane_,      buttons_[0],
                        buttons_[1], buttons_[2], buttons_[3], buttons_[4], buttons_[5]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    searchBox_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::wireModel() {
    for (int i = 0; i < 3; ++i)
        follow(comboModels_[i]->changed, [this, i] { showCombo(i); });
    for (int i = 0; i < 6; ++i)
        follow(buttonModels_[i]->changed, [this, i] { showButton(i); });
    follow(form_.searchBox.changed, [this] {
        const QString shown = qs(form_.searchBox.text());
        if (searchBox_->text() != shown) {
            const QSignalBlocker quiet(searchBox_);
            searchBox_->setText(shown);
        }
    });
    // The status line is narrow: a long report (a path) keeps its start and its end, and the
    // whole text, or the report's longer form when it has one, is the tooltip.
    follow(form_.statusLine.changed, [this] {
        const QString full = qs(form_.statusLine.caption());
        statusLine_->setText(
            statusLine_->fontMetrics().elidedText(full, Qt::ElideMiddle, statusLine_->width()));
        const QString detail = qs(form_.statusLine.detail());
        statusLine_->setToolTip(!detail.isEmpty()             ? detail
                                : statusLine_->text() == full ? QString()
                                                              : full);
        // A changed name is what tells a screen reader that the report changed; the longer
        // form, if any, is its description.
        statusLine_->setAccessibleDescription(detail);
        statusLine_->setAccessibleName(full);
        // The status line never has the focus: its reports are said as notifications.
        announcer_->announce(full);
    });
    const std::pair<Label*, QLabel*> labels[] = {
        {&form_.progressCounter, progressCounter_},
        {&form_.progressTotal, progressTotal_},
        {&form_.progressDone, progressDone_},
    };
    for (auto [model, view] : labels) {
        // A fixed name: a reader is not told of every counted chapter.
        view->setAccessibleName(qs(std::u16string(texts::kProgressName)));
        follow(model->changed, [model, view] { view->setText(qs(model->caption())); });
    }
    follow(form_.progressFill.changed, [this] {
        progressFill_->resize(px(form_.progressFill.width()), progressFill_->height());
    });
    follow(form_.busyPanel.changed, [this] { busyPanel_->setVisible(form_.busyPanel.visible()); });
    holdTimer_.setObjectName(QStringLiteral("holdTimer"));
    holdTimer_.setInterval(form_.holdTimer.interval());
    follow(form_.holdTimer.changed, [this] {
        if (form_.holdTimer.enabled())
            holdTimer_.start();
        else
            holdTimer_.stop();
    });
    follow(form_.focusMoved, [this] { showFocus(); });
    // While a reader runs a choice of chapter or verse would be dropped: the two lists say so.
    follow(form_.readersChanged, [this] {
        combos_[0]->setBusy(form_.readerRunning());
        combos_[1]->setBusy(form_.readerRunning());
    });
}

void MainWindow::wireInput() {
    for (int i = 0; i < 3; ++i) {
        connect(combos_[i], &QComboBox::activated, this, [this, i](int index) {
            const auto chosen = static_cast<int16_t>(index);
            if (i == 0)
                form_.chooseChapter(chosen);
            else if (i == 1)
                form_.chooseVerse(chosen);
            else
                form_.chooseScope(chosen);
            // A chosen chapter or verse hands the focus on before a reader hears the new entry.
            if (!combos_[i]->hasFocus())
                if (QAccessibleInterface* said = QAccessible::queryAccessibleInterface(combos_[i]))
                    announcer_->announce(said->text(QAccessible::Name));
        });
    }
    for (int i = 0; i < 6; ++i) {
        connect(buttons_[i], &SkinnedButton::Click, this, [this, i] {
            const bool step = buttons_[i] == buttons_[4] || buttons_[i] == buttons_[5];
            const QString before = combos_[1]->currentText();
            form_.click(*buttonModels_[i]);
            // A step moves no focus: the verse now shown is said.
            if (step && combos_[1]->currentText() != before)
                announcer_->announce(combos_[1]->currentText());
        });
        // The click comes on release, of the mouse button or of Space or Enter. The model
        // hears the press too, so a press on Durdur stays a stop however late its release.
        connect(buttons_[i], &SkinnedButton::MouseDown, this,
                [this, i](short& button, short&, float&, float&) {
                    if (button == buttonCode(Qt::LeftButton))
                        form_.pressButton(*buttonModels_[i]);
                });
        connect(buttons_[i], &SkinnedButton::KeyDown, this, [this, i](short& key, short&) {
            // A held key repeats its press; only the first one counts.
            if ((key == kSpaceKey || key == kEnterKey) && !keyHeld_[i]) {
                keyHeld_[i] = true;
                form_.pressButton(*buttonModels_[i]);
            }
        });
        connect(buttons_[i], &SkinnedButton::KeyUp, this, [this, i](short& key, short&) {
            if (key == kSpaceKey || key == kEnterKey)
                keyHeld_[i] = false;
        });
    }
    // Alt + arrows step through the verses as the two buttons do, while they are enabled.
    const std::pair<int, SkinnedButton*> steps[] = {{Qt::Key_Left, buttons_[5]},
                                                    {Qt::Key_Right, buttons_[4]}};
    for (auto [key, button] : steps) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->Enabled())
                button->accessKeyPress();
        });
    }
    pane_->addMenuEntries = [this](QMenu& menu, size_t at) {
        auto* go = new QAction(qs(std::u16string(texts::kGoToVerse)), &menu);
        go->setObjectName(QStringLiteral("goToVerse"));
        go->setEnabled(form_.hitAt(at) && !form_.readerRunning());
        // Run once the menu has closed, as any choice in the window runs.
        connect(go, &QAction::triggered, this, [this, at] {
            QMetaObject::invokeMethod(
                this, [this, at] { form_.goToHit(at); }, Qt::QueuedConnection);
        });
        QAction* first = menu.actions().value(0);
        menu.insertAction(first, go);
        menu.insertSeparator(first);
    };
    // Any text that reaches the box is the word: keys, paste, undo, input methods and a screen
    // reader's edits alike. The program's own setting of it is silenced in wireModel.
    connect(searchBox_, &QLineEdit::textChanged, this,
            [this](const QString& t) { form_.typeSearchWord(t.toStdU16String()); });
    auto* keys = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(keys, &QShortcut::activated, this, [this] {
        if (!keysWindow_)
            keysWindow_ = new KeysWindow(this);
        keysWindow_->show();
        keysWindow_->raise();
        keysWindow_->activateWindow();
    });
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [] { openContextMenuByKey(QApplication::focusWidget()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        keyHeld_.fill(false); // a key press that loses the focus is no click
        // Focus moving into another window leaves this window's own focus where it was.
        if (now && now->window() == this)
            form_.focusChanged(targetOf(now));
    });
    connect(&holdTimer_, &QTimer::timeout, this, [this] { form_.tickHoldTimer(); });
    for (QWidget* w : {static_cast<QWidget*>(titleStrip_), static_cast<QWidget*>(titleCaption_),
                       static_cast<QWidget*>(titleIcon_), static_cast<QWidget*>(progressCounter_)})
        w->installEventFilter(this);
}

void MainWindow::showCombo(int i) {
    SelectorBox* view = combos_[i];
    const ComboBox& model = *comboModels_[i];
    const QSignalBlocker quiet(view);
    // Entries are only ever appended or cleared, so a longer model adds to what is shown.
    const int shown = view->count();
    bool samePrefix = shown <= model.count() &&
                      (shown == 0 || view->itemText(shown - 1) == qs(model.item(shown - 1)));
    if (!samePrefix) {
        view->clear();
    }
    for (int k = view->count(); k < model.count(); ++k)
        view->addItem(qs(model.item(k)));
    view->setCurrentIndex(model.selectedIndex());
    view->setEnabled(model.enabled());
    view->noteEntry();
    view->update();
}

void MainWindow::showButton(int i) {
    const PushButton& model = *buttonModels_[i];
    SkinnedButton* view = buttons_[i];
    const QString caption = qs(model.caption());
    if (view->Caption() != caption)
        view->setCaption(caption);
    if (view->Enabled() != model.enabled())
        view->setEnabled(model.enabled());
    view->setDefault(model.isDefault());
}

void MainWindow::showFocus() {
    QWidget* w = widgetFor(form_.focus());
    if (w && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
}

FocusTarget MainWindow::targetOf(QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        if (w == searchBox_)
            return FocusTarget::SearchBox;
        if (w == combos_[0])
            return FocusTarget::ChapterSelector;
        if (w == combos_[1])
            return FocusTarget::VerseSelector;
        if (w == combos_[2])
            return FocusTarget::ScopeSelector;
        if (w == pane_)
            return FocusTarget::Pane;
        for (SkinnedButton* b : buttons_)
            if (w == b)
                return FocusTarget::Button;
    }
    return FocusTarget::Other;
}

QWidget* MainWindow::widgetFor(FocusTarget target) const {
    switch (target) {
    case FocusTarget::SearchBox:
        return searchBox_;
    case FocusTarget::ChapterSelector:
        return combos_[0];
    case FocusTarget::VerseSelector:
        return combos_[1];
    case FocusTarget::ScopeSelector:
        return combos_[2];
    case FocusTarget::Pane:
        return pane_;
    default:
        return nullptr; // the model does not say which one
    }
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Start-up runs long and yields; let the window system finish the activation first.
        QPointer<MainWindow> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->form_.activate();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system (Alt+F4, a window manager) ends the program as the close
    // button does, also while a search runs; quit's own closing finds the program ended.
    if (!form_.ended())
        form_.requestClose();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves alone end up here. Enter presses a focused button, else
    // it is the default button's.
    if (enterPressesFocusedButton(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        form_.pressEnter();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!enterPressesFocusedButton(this, event))
        QWidget::keyReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!press && !release && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);

    if (watched == titleStrip_ || watched == titleCaption_) {
        if (press && me->button() == Qt::LeftButton) {
            pressGlobal_ = me->globalPosition().toPoint();
            settleWindowPlace(
                this, pressGlobal_,
                static_cast<QWidget*>(watched)->mapTo(this, me->position().toPoint()));
            if (startMove)
                startMove();
            return true;
        }
        moveByHand(watched, event);
        return press || movingByHand_;
    }
    if (watched == titleIcon_) {
        if (press)
            form_.pressTitleIcon(buttonCode(me->button()));
        else if (release)
            form_.releaseTitleIcon(buttonCode(me->button()));
        if (press && form_.holdTimer.enabled())
            holdTimer_.start(); // each press counts afresh, also when the timer already ran
        return press || release;
    }
    if (watched == progressCounter_) {
        if (press && me->button() == Qt::LeftButton) {
            counterPressed_ = true;
            return true;
        }
        if (release && me->button() == Qt::LeftButton && counterPressed_) {
            counterPressed_ = false;
            if (progressCounter_->rect().contains(me->position().toPoint()))
                form_.clickProgressCounter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::moveByHand(QObject*, QEvent* event) {
    if (!movingByHand_)
        return;
    auto* me = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
        move(me->globalPosition().toPoint() - grabOffset_);
    } else if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
        movingByHand_ = false;
    }
}

} // namespace telvira
