// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <optional>
#include <variant>

#include "core/form/Settings.h"
#include "core/text/Texts.h"
#include "qt/mainwindow/KeysWindow.h"
#include "qt/mainwindow/LookupControls.h"
#include "qt/mainwindow/PaneView.h"
#include "qt/mainwindow/PaneViewScreen.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/mainwindow/SearchOptions.h"
#include "qt/widgets/Accessibility.h"
#include "qt/widgets/Announcer.h"
#include "qt/widgets/ButtonKeys.h"
#include "qt/widgets/Chrome.h"
#include "qt/widgets/Fonts.h"
#include "qt/widgets/HostProtocol.h"
#include "qt/widgets/ImageWidget.h"
#include "qt/widgets/LineWidget.h"
#include "qt/widgets/PictureBox.h"
#include "qt/widgets/Pictures.h"
#include "qt/widgets/PlainText.h"
#include "qt/widgets/SearchBox.h"
#include "qt/widgets/SelectorBox.h"
#include "qt/widgets/ShapeWidget.h"
#include "qt/widgets/SkinnedButton.h"
#include "qt/widgets/StatusLabel.h"
#include "qt/widgets/Twips.h"
#include "qt/widgets/WindowPlace.h"

namespace telvira {

namespace {

template <class W> W* place(W* w, const char* name, QRect geometry) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// The looks of the drawn elements. Labels show their text as written, never as markup.
struct ImageLook {
    const char* asset;
    ImageWidget::Fit fit = ImageWidget::Fit::Stretch;
};
struct LabelLook {
    std::u16string_view text;
    QFont (*font)();
    QColor ink;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool statusLine = false; // the one label a screen reader follows
};
struct FillLook { // an opaque label without caption: a filled box
    QColor fill;
};
struct ShapeLook {
    ShapeWidget::Kind kind;
    std::optional<QColor> fill, outline;
};
struct BoxLook {
    PictureBox::Border border;
    QColor ground;
};
using Look = std::variant<ImageLook, LabelLook, FillLook, ShapeLook, BoxLook>;

struct Element {
    const char* name;
    const char* parent; // a box's name, or nullptr for the window itself
    QRect place;        // in pixels, from the layout's twips
    Look look;
};

QLabel* makeLabel(QWidget* parent, const LabelLook& look) {
    QLabel* label = look.statusLine ? new StatusLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(qs(look.text));
    label->setFont(look.font());
    label->setAlignment(look.align);
    label->setWordWrap(true);
    label->setMargin(0);
    label->setIndent(0);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, look.ink);
    label->setPalette(pal);
    return label;
}

QWidget* make(QWidget* parent, const Look& look) {
    struct Maker {
        QWidget* parent;
        QWidget* operator()(const ImageLook& l) const {
            return new ImageWidget(pictures::picture(l.asset), l.fit, parent);
        }
        QWidget* operator()(const LabelLook& l) const { return makeLabel(parent, l); }
        QWidget* operator()(const FillLook& l) const {
            QLabel* label = makeLabel(parent, {{}, fonts::window, l.fill});
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, l.fill);
            label->setPalette(pal);
            label->setAutoFillBackground(true);
            return label;
        }
        QWidget* operator()(const ShapeLook& l) const {
            return new ShapeWidget(l.kind, l.fill, l.outline, parent);
        }
        QWidget* operator()(const BoxLook& l) const {
            return new PictureBox(l.border, l.ground, parent);
        }
    };
    return std::visit(Maker{parent}, look);
}

// The room the status line may fill: the search group's inside below the search button.
const QRect kStatusBox = twips(120, 5190, 2535, 870);

// The key codes the skinned buttons report for the two keys that press them.
constexpr short kSpaceKey = 0x20;
constexpr short kEnterKey = 0x0D;

} // namespace

MainWindow::MainWindow(MainForm& form, QtPlatform& platform, QWidget* parent, PaneKind paneKind)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), form_(form),
      platform_(platform), paneKind_(paneKind) {
    installAccessibility(); // before anything asks how the window is exposed
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(qs(texts::kTitle));
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::picture("icon.png"))));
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
    QPointer<QAbstractScrollArea> pane(pane_);
    PaneSurface* surface = paneSurface_;
    platform_.addYieldHook([pane, surface] {
        if (pane)
            surface->flushIfDue();
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::goToAtStart(const std::u16string& typed) {
    lookup_->goToAtStart(typed);
}

void MainWindow::buildLayout() {
    // Labels without a colour of their own lie on the window's fixed light grounds, so their
    // text is fixed too: the black of the standard scheme, whatever the desktop's theme.
    const QColor ink = chrome::kBlack;
    const QColor panel = chrome::kPanel, outline = chrome::kOutline;
    const QPalette desktop = QApplication::palette();
    constexpr auto rect = ShapeWidget::Kind::Rectangle;
    constexpr auto rounded = ShapeWidget::Kind::RoundedRectangle;
    constexpr auto sunken = PictureBox::Border::Sunken, flat = PictureBox::Border::None;
    constexpr auto none = std::nullopt;
    const Element elements[] = {
        // Title strip and banner.
        {"titleStrip", nullptr, twips(-5040, 0, 15450, 330), ImageLook{"title_strip.png"}},
        {"titleIcon", nullptr, twips(60, -30, 400, 345), ImageLook{"icon.png"}},
        {"titleCaption", nullptr, twips(420, 30, 1815, 255),
         LabelLook{texts::kTitle, fonts::title, ink}},
        {"banner", nullptr, twips(-120, 330, 10695, 870), ShapeLook{rect, panel, outline}},
        {"logo", nullptr, twips(120, 450, 4665, 735),
         ImageLook{"logo_main.png", ImageWidget::Fit::Natural}},
        // Separator under the banner.
        {"separator", nullptr, twips(50, 1200, 10230, 100), BoxLook{sunken, chrome::kWhite}},
        {"separatorFace", "separator", twips(0, 0, 255, 15), BoxLook{flat, chrome::buttonFace()}},
        {"separatorHighlight", nullptr, twips(120, 1280, 10095, 15), BoxLook{flat, chrome::kWhite}},
        // Boxes of the chapter and verse selectors.
        {"chapterBox", nullptr, twips(90, 1300, 2625, 495), ShapeLook{rounded, panel, outline}},
        {"verseBoxTop", nullptr, twips(90, 1830, 2625, 495), ShapeLook{rounded, panel, outline}},
        {"verseBoxCover", nullptr, twips(105, 2040, 2610, 700), ShapeLook{rect, panel, none}},
        {"verseBoxMiddle", nullptr, twips(90, 2040, 2625, 615), ShapeLook{rounded, panel, outline}},
        {"verseBoxBottom", nullptr, twips(90, 2280, 2625, 495), ShapeLook{rounded, panel, outline}},
        // Search group.
        {"searchHeading", nullptr, twips(120, 2910, 2535, 255),
         LabelLook{texts::kSearchHeading, fonts::windowBold, chrome::kSlateBlue,
                   Qt::AlignHCenter | Qt::AlignTop}},
        {"searchBoxCaption", nullptr, twips(180, 3315, 2415, 255),
         LabelLook{texts::kSearchBoxCaption, fonts::caption, ink}},
        // On the caption's line, at its right end: the marks of the search options that are on.
        {"optionMarks", nullptr, twips(180, 3315, 2415, 255),
         LabelLook{{}, fonts::windowBold, chrome::kSlateBlue, Qt::AlignRight | Qt::AlignTop}},
        {"scopeCaption", nullptr, twips(180, 4035, 2415, 255),
         LabelLook{texts::kScopeCaption, fonts::caption, ink}},
        // The status line's own line lies at 240, 5400; a long report wraps below it and,
        // at need, takes the free room of the search group around it.
        {"statusLine", nullptr, kStatusBox,
         LabelLook{{}, fonts::window, chrome::kStatusText, Qt::AlignLeft | Qt::AlignTop, true}},
        {"searchGroupBody", nullptr, twips(105, 2880, 2610, 3135), ShapeLook{rounded, panel, none}},
        {"searchGroupBottom", nullptr, twips(90, 5640, 2625, 495),
         ShapeLook{rounded, panel, outline}},
        {"searchGroupTop", nullptr, twips(90, 2800, 2625, 495), ShapeLook{rounded, panel, outline}},
        {"searchGroupOutline", nullptr, twips(90, 3000, 2625, 2895),
         ShapeLook{rect, panel, outline}},
        // Reading frame and the white ground behind the pane.
        {"readingFrameTop", nullptr, twips(2850, 1300, 7365, 495),
         ShapeLook{rounded, none, outline}},
        {"readingFrame", nullptr, twips(2850, 1560, 7365, 4335), ShapeLook{rect, none, outline}},
        {"readingFrameBottom", nullptr, twips(2850, 5640, 7365, 495),
         ShapeLook{rounded, none, outline}},
        // The pane's ground, as the pane: the desktop's text ground.
        {"paneGround", nullptr, twips(2865, 1440, 7335, 4575),
         FillLook{desktop.color(QPalette::Base)}},
        // Bottom band with the copyright notice, whose place is ours to choose (the free left
        // part of the band), and the progress counter and bar.
        {"bottomEdge", nullptr, twips(0, 6240, 10740, 120), ImageLook{"edge_bottom.png"}},
        {"bottomBand", nullptr, twips(-120, 6360, 10695, 870), ShapeLook{rect, panel, none}},
        {"copyright", nullptr, twips(240, 6405, 6840, 255),
         LabelLook{settings::kCopyright, fonts::window, ink}},
        {"progressCounter", nullptr, twips(7200, 6405, 975, 255),
         LabelLook{{}, fonts::window, ink, Qt::AlignRight | Qt::AlignTop}},
        {"progressTrack", nullptr, twips(8280, 6405, 1935, 255), BoxLook{sunken, panel}},
        {"progressFill", "progressTrack", twips(-30, 0, 15, 255), FillLook{chrome::kSlateBlue}},
        {"bottomStrip", nullptr, twips(-360, 6720, 11055, 135), BoxLook{sunken, panel}},
        {"bottomStripFace", "bottomStrip", twips(-600, -8280, 7695, 8295),
         FillLook{chrome::buttonFace()}},
        // Side edges.
        {"leftEdge", nullptr, twips(-30, 0, 120, 7140), ImageLook{"edge_left.png"}},
        {"rightEdge", nullptr, twips(10240, 0, 120, 7005), ImageLook{"edge_right.png"}},
        // Hidden counters, below the bottom edge.
        {"progressTotal", nullptr, twips(6480, 8360, 375, 255), LabelLook{{}, fonts::window, ink}},
        {"progressDone", nullptr, twips(5880, 8360, 375, 255), LabelLook{{}, fonts::window, ink}},
        // Over the pane while a chapter loads, in the pane's colours.
        {"busyPanel", nullptr, twips(2880, 1320, 7280, 4770),
         BoxLook{flat, desktop.color(QPalette::Base)}},
        {"busyMessage", "busyPanel", twips(120, 120, 4815, 615),
         LabelLook{texts::kPleaseWait, fonts::busyMessage, desktop.color(QPalette::Text)}},
    };
    for (const Element& e : elements) {
        QWidget* parent = this;
        if (e.parent)
            parent = findChild<PictureBox*>(QString::fromLatin1(e.parent))->client();
        place(make(parent, e.look), e.name, e.place);
    }
    place(new LineWidget(QPoint(px(90), px(3195)), QPoint(px(2700), px(3195)), outline, this),
          "searchRule", QRect(QPoint(px(90), px(3195)), QSize(px(2700) - px(90), 1)));

    titleStrip_ = child<ImageWidget>("titleStrip");
    titleIcon_ = child<ImageWidget>("titleIcon");
    titleCaption_ = child<QLabel>("titleCaption");
    statusLine_ = child<StatusLabel>("statusLine");
    statusLine_->setLinePlace(twips(240, 5400, 2295, 255).translated(-kStatusBox.topLeft()));
    progressCounter_ = child<QLabel>("progressCounter");
    progressFill_ = child<QLabel>("progressFill");
    progressTotal_ = child<QLabel>("progressTotal");
    progressDone_ = child<QLabel>("progressDone");
    busyPanel_ = child<PictureBox>("busyPanel");

    // Windowed controls.
    chapterSelector_ = place(new SelectorBox(this), "chapterSelector", twips(200, 1400, 2415, 315));
    verseSelector_ = place(new SelectorBox(this), "verseSelector", twips(200, 1925, 2415, 315));
    scopeSelector_ = place(new SelectorBox(this), "scopeSelector", twips(200, 4305, 2415, 315));
    searchBox_ = place(new SearchBox(this), "searchBox", twips(200, 3600, 2415, 300));
    if (paneKind_ == PaneKind::Document) {
        auto* view = new PaneView(form_.pane, this);
        pane_ = view;
        paneSurface_ = view;
    } else {
        auto* view = new PaneScreenView(form_.pane, this);
        pane_ = view;
        paneSurface_ = view;
    }
    place(pane_, "pane", twips(2880, 1365, 7200, 4650));
    // A screen reader names each box after the caption beside it, not after what it shows.
    const std::pair<QWidget*, std::u16string_view> names[] = {
        {chapterSelector_, texts::kChapterSelectorName},
        {verseSelector_, texts::kVerseSelectorName},
        {scopeSelector_, texts::kScopeSelectorName},
        {searchBox_, texts::kSearchBoxName},
        {pane_, texts::kPaneName},
    };
    for (auto [w, n] : names)
        w->setAccessibleName(qs(n));

    struct ButtonPlace {
        SkinnedButton* MainWindow::*member;
        const char* name;
        QRect geometry;
        bool bold;
    };
    const ButtonPlace buttonPlaces[] = {
        {&MainWindow::searchButton_, "searchButton", twips(1440, 4800, 1095, 375), true},
        {&MainWindow::aboutButton_, "aboutButton", twips(7920, 840, 1095, 300), false},
        {&MainWindow::webButton_, "webButton", twips(6720, 840, 1095, 300), false},
        {&MainWindow::closeButton_, "closeButton", twips(9120, 840, 1095, 300), false},
        {&MainWindow::nextButton_, "nextButton", twips(1680, 2280, 915, 315), false},
        {&MainWindow::previousButton_, "previousButton", twips(720, 2280, 915, 315), false},
    };
    for (const ButtonPlace& b : buttonPlaces) {
        this->*b.member = place(new SkinnedButton(this), b.name, b.geometry);
        (this->*b.member)->setFont(b.bold ? fonts::windowBold() : fonts::window());
    }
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
        "optionMarks",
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

    QWidget* order[] = {searchBox_,   chapterSelector_, verseSelector_, scopeSelector_,
                        pane_,        searchButton_,    aboutButton_,   webButton_,
                        closeButton_, nextButton_,      previousButton_};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    searchBox_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::wireModel() {
    for (const SelectorLink& s : selectors())
        follow(s.model->changed, [view = s.view, model = s.model] { showSelector(*view, *model); });
    for (const ButtonLink& b : buttons())
        follow(b.model->changed, [view = b.view, model = b.model] { showButton(*view, *model); });
    follow(form_.searchBox.changed, [this] {
        const QString shown = qs(form_.searchBox.text());
        if (searchBox_->text() != shown) {
            const QSignalBlocker quiet(searchBox_);
            searchBox_->setText(shown);
        }
    });
    // The status line is narrow: a report wraps, and only a long path is shortened in its
    // middle; the whole text, or the report's longer form when it has one, is the tooltip.
    follow(form_.statusLine.changed, [this] {
        const QString full = qs(form_.statusLine.caption());
        statusLine_->showReport(full);
        const QString detail = qs(form_.statusLine.detail());
        statusLine_->setToolTip(plainToolTip(!detail.isEmpty()          ? detail
                                             : statusLine_->shortened() ? full
                                                                        : QString()));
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
        chapterSelector_->setBusy(form_.readerRunning());
        verseSelector_->setBusy(form_.readerRunning());
    });
}

void MainWindow::wireInput() {
    connect(chapterSelector_, &QComboBox::activated, this, [this](int index) {
        form_.chooseChapter(static_cast<int16_t>(index));
        announceIfFocusMoved(*chapterSelector_);
    });
    connect(verseSelector_, &QComboBox::activated, this, [this](int index) {
        form_.chooseVerse(static_cast<int16_t>(index));
        announceIfFocusMoved(*verseSelector_);
    });
    connect(scopeSelector_, &QComboBox::activated, this, [this](int index) {
        form_.chooseScope(static_cast<int16_t>(index));
        announceIfFocusMoved(*scopeSelector_);
    });
    const auto links = buttons();
    for (size_t i = 0; i < links.size(); ++i) {
        PushButton* model = links[i].model;
        const bool step = links[i].view == nextButton_ || links[i].view == previousButton_;
        connect(links[i].view, &SkinnedButton::clicked, this, [this, model, step] {
            const QString before = verseSelector_->currentText();
            form_.click(*model);
            // A step moves no focus: the verse now shown is said, its number and its text.
            if (step && verseSelector_->currentText() != before)
                announceVerse(verseSelector_->currentText());
        });
        // The click comes on release, of the mouse button or of Space or Enter. The model
        // hears the press too, so a press on Durdur stays a stop however late its release.
        connect(links[i].view, &SkinnedButton::MouseDown, this,
                [this, model](short& button, short&, float&, float&) {
                    if (button == buttonCode(Qt::LeftButton))
                        form_.pressButton(*model);
                });
        connect(links[i].view, &SkinnedButton::KeyDown, this, [this, i, model](short& key, short&) {
            // A held key repeats its press; only the first one counts.
            if ((key == kSpaceKey || key == kEnterKey) && !keyHeld_[i]) {
                keyHeld_[i] = true;
                form_.pressButton(*model);
            }
        });
        connect(links[i].view, &SkinnedButton::KeyUp, this, [this, i](short& key, short&) {
            if (key == kSpaceKey || key == kEnterKey)
                keyHeld_[i] = false;
        });
    }
    // Alt + arrows step through the verses as the two buttons do, while they are enabled.
    const std::pair<int, SkinnedButton*> steps[] = {{Qt::Key_Left, previousButton_},
                                                    {Qt::Key_Right, nextButton_}};
    for (auto [key, button] : steps) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->Enabled())
                button->accessKeyPress();
        });
    }
    paneSurface_->setMenuEntries([this](QMenu& menu, size_t at) {
        auto* go = new QAction(qs(texts::kGoToVerse), &menu);
        go->setObjectName(QStringLiteral("goToVerse"));
        go->setEnabled(form_.hitAt(at) && !form_.readerRunning());
        // Run once the menu has closed, as any choice in the window runs.
        connect(go, &QAction::triggered, this, [this, at] {
            QMetaObject::invokeMethod(
                this,
                [this, at] {
                    form_.goToHit(at);
                    // After the menu's closing, as a copy's confirmation.
                    announcer_->announceSoon(withVerse(chapterSelector_->currentText() +
                                                       QStringLiteral(", ") +
                                                       verseSelector_->currentText()));
                },
                Qt::QueuedConnection);
        });
        auto* quote = new QAction(qs(texts::kCopyVerseQuote), &menu);
        quote->setObjectName(QStringLiteral("copyVerseQuote"));
        quote->setEnabled(form_.verseQuote(at).has_value());
        connect(quote, &QAction::triggered, this, [this, at] {
            // The menu's closing and the window's activation are told first.
            if (form_.copyVerseQuote(at))
                announcer_->announceSoon(qs(texts::kVerseQuoteCopied));
        });
        auto* compare = new QAction(qs(texts::kCompareMenuEntry), &menu);
        compare->setObjectName(QStringLiteral("openCompare"));
        compare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        compare->setShortcutVisibleInContextMenu(true);
        compare->setEnabled(bool(openCompare));
        connect(compare, &QAction::triggered, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { openCompare(); }, Qt::QueuedConnection);
        });
        QAction* first = menu.actions().value(0);
        menu.insertAction(first, go);
        menu.insertAction(first, quote);
        menu.insertAction(first, compare);
        menu.insertSeparator(first);
    });
    auto* compareKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    connect(compareKey, &QShortcut::activated, this, [this] {
        if (openCompare)
            openCompare();
    });
    // The search options: each a Ctrl key and an entry of the search box's menu.
    searchOptions_ =
        new SearchOptionsView(form_, *announcer_, *child<QLabel>("optionMarks"), *this);
    searchBox_->addMenuEntries = [this](QMenu& menu) { searchOptions_->addMenuEntries(menu); };
    // Any text that reaches the box is the word: keys, paste, undo, input methods and a screen
    // reader's edits alike. The program's own setting of it is silenced in wireModel.
    connect(searchBox_, &QLineEdit::textChanged, this,
            [this](const QString& t) { form_.typeSearchWord(t.toStdU16String()); });
    lookup_ = new LookupControls(this, form_, searchBox_, paneSurface_);
    // Where a reference led is said as a choice in the selectors is, the verse with its text;
    // after the box has closed and given the focus back.
    lookup_->wentTo = [this] {
        announcer_->announceSoon(withVerse(chapterSelector_->currentText() + QStringLiteral(", ") +
                                           verseSelector_->currentText()));
    };
    auto* keys = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(keys, &QShortcut::activated, this, [this] {
        if (!keysWindow_)
            keysWindow_ = new KeysWindow(this);
        keysWindow_->show();
        keysWindow_->raise();
        keysWindow_->activateWindow();
    });
    // The couplet has a key besides the press-and-hold on the title icon.
    auto* couplet = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(couplet, &QShortcut::activated, this,
            [this] { form_.sideWindowEvent([this] { form_.coupletForm.show(); }); });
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

// A chosen chapter or verse hands the focus on before a reader hears the new entry.
void MainWindow::announceIfFocusMoved(SelectorBox& view) {
    if (view.hasFocus())
        return;
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(&view);
    if (!said)
        return;
    QString text = said->text(QAccessible::Name);
    if (&view == verseSelector_)
        text = withVerse(text);
    if (view.choiceFromList())
        announcer_->announceSoon(text);
    else
        announcer_->announce(text);
}

QString MainWindow::withVerse(const QString& heading) {
    const QString verse = qs(form_.selectedVerseText());
    return verse.isEmpty() ? heading : heading + QStringLiteral(". ") + verse;
}

void MainWindow::announceVerse(const QString& heading) {
    announcer_->announce(withVerse(heading));
}

std::array<MainWindow::SelectorLink, 3> MainWindow::selectors() const {
    return {{{chapterSelector_, &form_.chapterSelector},
             {verseSelector_, &form_.verseSelector},
             {scopeSelector_, &form_.scopeSelector}}};
}

std::array<MainWindow::ButtonLink, 6> MainWindow::buttons() const {
    return {{{searchButton_, &form_.searchButton},
             {aboutButton_, &form_.aboutButton},
             {webButton_, &form_.webButton},
             {closeButton_, &form_.closeButton},
             {nextButton_, &form_.nextButton},
             {previousButton_, &form_.previousButton}}};
}

void MainWindow::showSelector(SelectorBox& view, const ComboBox& model) {
    const QSignalBlocker quiet(&view);
    // Entries are only ever appended or cleared, so a longer model adds to what is shown.
    const int shown = view.count();
    bool samePrefix = shown <= model.count() &&
                      (shown == 0 || view.itemText(shown - 1) == qs(model.item(shown - 1)));
    if (!samePrefix) {
        view.clear();
    }
    // In one insertion: a screen reader hears one change for the list, not one per entry,
    // and does not drop what comes next as a flood.
    QStringList added;
    for (int k = view.count(); k < model.count(); ++k)
        added << qs(model.item(k));
    view.addItems(added);
    view.setCurrentIndex(model.selectedIndex());
    view.setEnabled(model.enabled());
    view.noteEntry();
    view.update();
}

void MainWindow::showButton(SkinnedButton& view, const PushButton& model) {
    const QString caption = qs(model.caption());
    if (view.caption() != caption)
        view.setCaption(caption);
    if (view.Enabled() != model.enabled())
        view.setEnabled(model.enabled());
    view.setDefault(model.isDefault());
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
        if (w == chapterSelector_)
            return FocusTarget::ChapterSelector;
        if (w == verseSelector_)
            return FocusTarget::VerseSelector;
        if (w == scopeSelector_)
            return FocusTarget::ScopeSelector;
        if (w == pane_)
            return FocusTarget::Pane;
        for (const ButtonLink& b : buttons())
            if (w == b.view)
                return FocusTarget::Button;
    }
    return FocusTarget::Other;
}

QWidget* MainWindow::widgetFor(FocusTarget target) const {
    switch (target) {
    case FocusTarget::SearchBox:
        return searchBox_;
    case FocusTarget::ChapterSelector:
        return chapterSelector_;
    case FocusTarget::VerseSelector:
        return verseSelector_;
    case FocusTarget::ScopeSelector:
        return scopeSelector_;
    case FocusTarget::Pane:
        return pane_;
    default:
        return nullptr; // the model does not say which one
    }
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        // While a loop yields, the window is painted at most once a frame: the event loop runs
        // every millisecond for input, and each pass painted the counters the loop had moved.
        // A request put off is asked again from the next pass, or the idle loop once it ends.
        if (platform_.yieldDepth() > 0 && sincePaint_.isValid() &&
            sincePaint_.elapsed() < kFrameMs) {
            if (!paintPutOff_) {
                paintPutOff_ = true;
                QTimer::singleShot(0, this, [this] {
                    paintPutOff_ = false;
                    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest),
                                                Qt::LowEventPriority);
                });
            }
            return true;
        }
        sincePaint_.start();
    }
    if (event->type() == QEvent::WindowActivate) {
        // Start-up runs long and yields; let the window system finish the activation first.
        QPointer<MainWindow> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->activated();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::activated() {
    QPointer<MainWindow> self(this);
    form_.activate();
    // The first chapter goes into the pane now, before the window paints, not at the idle
    // flush after a paint that the pane's text and scroll bar redo.
    if (self)
        paneSurface_->flush();
}

void MainWindow::showAndStart(qint64 holdNs) {
    show();
    // Without a window manager nothing activates a new window.
    activateWindow();
    platform_.holdEventsFor(holdNs);
    activated();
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
