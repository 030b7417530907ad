// Main window view: layout in twips, stacking, model notices to widgets, input to Form1.
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>

#include "app/Settings.h"
#include "app/Texts.h"
#include "controls/EventCodes.h"
#include "controls/cmd.h"
#include "ui/Chrome.h"
#include "ui/Fonts.h"
#include "ui/ImageWidget.h"
#include "ui/LineWidget.h"
#include "ui/PaneView.h"
#include "ui/PictureBox.h"
#include "ui/QtPlatform.h"
#include "ui/SearchBox.h"
#include "ui/SelectorBox.h"
#include "ui/ShapeWidget.h"

// The pictures live in a static library; without this the linker may drop them.
static void telviraInitMainWindowAssets() {
    // This macro cannot be used inside a namespace, which is why the function stands outside
    // telvira.
    Q_INIT_RESOURCE(assets);
}

namespace telvira {

namespace {

// The layout is kept in twips, as designed; 15 twips make one pixel.
int px(double twips) {
    // Halves go away from zero, and negative places work alike: 100 twips are 6.67 and give 7
    // pixels, -30 give -2.
    return static_cast<int>(std::lround(twips / 15.0));
}

// Place and size are rounded separately, so an edge can differ by a pixel from its own rounding:
// left 20 and width 20 end at pixel 2, while px(40) is 3.
QRect twips(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QString qs(const std::u16string& s) {
    return QString::fromStdU16String(s);
}

// The object name is more than a label, since stack() finds the widgets by it. The geometry counts
// from the parent's corner, and the widget comes back in its own type for the caller to keep.
template <class W> W* place(W* w, const char* name, QRect geometry) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
                  const QFont& font, const QColor& ink,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = place(new QLabel(parent), name, geometry);
    // Captions are shown as they are; otherwise the label would guess, and text that looks like
    // markup would be formatted.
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
    // A label does not paint its Window colour unless told to, so without this the box would be
    // invisible.
    label->setAutoFillBackground(true);
    return label;
}

ShapeWidget* makeShape(QWidget* parent, const char* name, QRect geometry, ShapeWidget::Kind kind,
                       std::optional<QColor> fill, std::optional<QColor> outline) {
    return place(new ShapeWidget(kind, fill, outline, parent), name, geometry);
}

ImageWidget* makeImage(QWidget* parent, const char* name, QRect geometry, const char* asset,
                       ImageWidget::Fit fit = ImageWidget::Fit::Stretch) {
    // A name that is not among the resources gives a null picture and no error.
    QImage picture(QStringLiteral(":/assets/") + QString::fromLatin1(asset));
    return place(new ImageWidget(picture, fit, parent), name, geometry);
}

constexpr auto kRect = ShapeWidget::Kind::Rectangle;
constexpr auto kRounded = ShapeWidget::Kind::RoundedRectangle;

} // namespace

// The order of the calls counts: buildLayout creates the widgets, stack looks them up by name, and
// the two wiring steps use the pointers that buildLayout stored. The first focus is set in stack,
// before wireInput listens for focus changes.
MainWindow::MainWindow(Form1& form, QtPlatform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), form_(form),
      platform_(platform) {
    telviraInitMainWindowAssets();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(std::u16string(texts::kTitle)));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    setFont(fonts::window());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, chrome::kWhite);
    setPalette(pal);
    setAutoFillBackground(true);
    // 689 by 450 pixels; whatever the layout places beyond that is cut off.
    setFixedSize(px(10335), px(6750));
    move(px(1320), px(1500));

    startMove = [this] {
        QWindow* handle = windowHandle();
        // Where the window system takes over the move, the filter's own dragging stays off. A
        // false result means that it cannot, and the window is then moved by hand.
        if (handle && handle->startSystemMove())
            return;
        movingByHand_ = true;
        // Needs pressGlobal_ from the press that started the move. A press at (500, 120) on a
        // window at (88, 100) gives (412, 20), the distance that moveByHand keeps.
        grabOffset_ = pressGlobal_ - pos();
    };

    buildLayout();
    stack();
    wireModel();
    wireInput();
    platform_.setKeyTarget(this);
    // The platform is only referred to here and may outlive the window, so the hook holds a
    // pointer that turns null when the pane is deleted.
    QPointer<PaneView> pane(pane_);
    platform_.addYieldHook([pane] {
        if (pane)
            pane->flushIfDue();
    });
}

MainWindow::~MainWindow() = default;

// The order of creation does not settle what covers what among the window's direct children,
// because stack() raises them again in its own order. Widgets made inside a picture box or inside
// gizle are not in that list and move with their parent.
void MainWindow::buildLayout() {
    const QColor ink = chrome::buttonText();
    const QFont window = fonts::window();

    // Title strip.
    image1_ = makeImage(this, "Image1", twips(-5040, 0, 15450, 330), "title_strip.png");
    image2_ = makeImage(this, "Image2", twips(60, -30, 400, 345), "icon.png");
    label1_ = makeLabel(this, "Label1", twips(420, 30, 1815, 255),
                        qs(std::u16string(texts::kTitle)), fonts::title(), ink);

    // Banner.
    makeShape(this, "Shape3", twips(-120, 330, 10695, 870), kRect, chrome::kPanel,
              chrome::kOutline);
    makeImage(this, "Image4", twips(120, 450, 4665, 735), "logo_main.png",
              ImageWidget::Fit::Natural);

    // Separator under the banner.
    auto* picture1 = place(new PictureBox(PictureBox::Border::Sunken, chrome::kWhite, this),
                           "Picture1", twips(50, 1200, 10230, 100));
    auto* picture4 =
        place(new PictureBox(PictureBox::Border::None, chrome::buttonFace(), picture1->client()),
              "Picture4", twips(0, 0, 255, 15));
    Q_UNUSED(picture4);
    place(new PictureBox(PictureBox::Border::None, chrome::kWhite, this), "Picture2",
          twips(120, 1280, 10095, 15));

    // Chapter and verse selectors with their boxes.
    makeShape(this, "Shape2", twips(90, 1300, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "Shape4", twips(90, 1830, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "Shape15", twips(105, 2040, 2610, 700), kRect, chrome::kPanel, std::nullopt);
    makeShape(this, "Shape14", twips(90, 2040, 2625, 615), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "Shape13", twips(90, 2280, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);

    // Search group.
    makeLabel(this, "Label4", twips(120, 2910, 2535, 255), QStringLiteral("Arama"),
              fonts::windowBold(), chrome::kSlateBlue, Qt::AlignHCenter | Qt::AlignTop);
    // The end points are given in the window's own pixels, from (6, 213) to (180, 213), and the
    // widget's rectangle is the same stretch, 174 wide and 1 high.
    place(new LineWidget(QPoint(px(90), px(3195)), QPoint(px(2700), px(3195)), chrome::kOutline,
                         this),
          "Line2", QRect(QPoint(px(90), px(3195)), QSize(px(2700) - px(90), 1)));
    makeLabel(this, "Label5", twips(180, 3315, 2415, 255), QStringLiteral("Aranacak kelime:"),
              fonts::caption(), chrome::kBlack);
    makeLabel(this, "Label6", twips(180, 4035, 2415, 255), QStringLiteral("Aranacak sure"),
              fonts::caption(), chrome::kBlack);
    label7_ = makeLabel(this, "Label7", twips(240, 5400, 2295, 255), QString(), window,
                        chrome::kStatusText);
    makeShape(this, "Shape7", twips(105, 2880, 2610, 3135), kRounded, chrome::kPanel, std::nullopt);
    makeShape(this, "Shape6", twips(90, 5640, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "Shape5", twips(90, 2800, 2625, 495), kRounded, chrome::kPanel,
              chrome::kOutline);
    makeShape(this, "Shape8", twips(90, 3000, 2625, 2895), kRect, chrome::kPanel, chrome::kOutline);

    // Reading frame and the white ground behind the pane.
    makeShape(this, "Shape9", twips(2850, 1300, 7365, 495), kRounded, std::nullopt,
              chrome::kOutline);
    makeShape(this, "Shape11", twips(2850, 1560, 7365, 4335), kRect, std::nullopt,
              chrome::kOutline);
    makeShape(this, "Shape10", twips(2850, 5640, 7365, 495), kRounded, std::nullopt,
              chrome::kOutline);
    makeFill(this, "Label9", twips(2865, 1440, 7335, 4575), chrome::kWhite);

    // Bottom band with the progress counter and bar.
    makeImage(this, "Image3", twips(0, 6240, 10740, 120), "edge_bottom.png");
    makeShape(this, "Shape12", twips(-120, 6360, 10695, 870), kRect, chrome::kPanel, std::nullopt);
    // The copyright notice's place is ours to choose: the free left part of the band.
    makeLabel(this, "status", twips(240, 6405, 6840, 255), qs(std::u16string(settings::kCopyright)),
              window, ink);
    label3_ = makeLabel(this, "Label3", twips(7200, 6405, 975, 255), QString(), window, ink,
                        Qt::AlignRight | Qt::AlignTop);
    auto* picture5 = place(new PictureBox(PictureBox::Border::Sunken, chrome::kPanel, this),
                           "Picture5", twips(8280, 6405, 1935, 255));
    // The bar starts 1 pixel wide at x = -2 and so lies wholly outside the client area: an empty
    // bar shows nothing. At 1920 twips it is 128 pixels wide and reaches x = 126.
    label2_ = makeFill(picture5->client(), "Label2", twips(-30, 0, 15, 255), chrome::kSlateBlue);
    auto* picture3 = place(new PictureBox(PictureBox::Border::Sunken, chrome::kPanel, this),
                           "Picture3", twips(-360, 6720, 11055, 135));
    // Nearly all of this box lies outside its parent: it starts 552 pixels above the client area
    // and is 553 high, so one row of pixels shows, up to x = 473.
    makeFill(picture3->client(), "Label8", twips(-600, -8280, 7695, 8295), chrome::buttonFace());

    // Side edges.
    makeImage(this, "Image6", twips(-30, 0, 120, 7140), "edge_left.png");
    makeImage(this, "Image5", twips(10240, 0, 120, 7005), "edge_right.png");

    // Hidden counters, below the bottom edge.
    toplam_ = makeLabel(this, "toplam", twips(6480, 8360, 375, 255), QString(), window, ink);
    yuklenen_ = makeLabel(this, "yuklenen", twips(5880, 8360, 375, 255), QString(), window, ink);

    // Windowed controls.
    combos_[0] = place(new SelectorBox(this), "Combo1", twips(200, 1400, 2415, 315));
    combos_[1] = place(new SelectorBox(this), "Combo2", twips(200, 1925, 2415, 315));
    combos_[2] = place(new SelectorBox(this), "Combo3", twips(200, 4305, 2415, 315));
    // The same index stands for the same selector in combos_ and comboModels_; showCombo and
    // wireInput rely on that.
    comboModels_ = {&form_.Combo1, &form_.Combo2, &form_.Combo3};
    text1_ = place(new SearchBox(this), "Text1", twips(200, 3600, 2415, 300));
    pane_ = place(new PaneView(form_.text, this), "text", twips(2880, 1365, 7200, 4650));

    struct ButtonPlace {
        const char* name;
        QRect geometry;
        bool bold;
    };
    // The order must be that of buttonModels_ below, as the two are joined by index alone: index 4
    // is cmd5 in both. A swapped row would send a click to another button's model.
    const std::array<ButtonPlace, 6> buttonPlaces{{
        {"cmd1", twips(1440, 4800, 1095, 375), true},
        {"cmd2", twips(7920, 840, 1095, 300), false},
        {"cmd3", twips(6720, 840, 1095, 300), false},
        {"cmd4", twips(9120, 840, 1095, 300), false},
        {"cmd5", twips(1680, 2280, 915, 315), false},
        {"cmd6", twips(720, 2280, 915, 315), false},
    }};
    buttonModels_ = {&form_.cmd1, &form_.cmd2, &form_.cmd3, &form_.cmd4, &form_.cmd5, &form_.cmd6};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = place(new cmd(this), buttonPlaces[i].name, buttonPlaces[i].geometry);
        buttons_[i]->setFont(buttonPlaces[i].bold ? fonts::windowBold() : window);
    }

    // Covers the pane on every side: it spans 88 to 406 pixels down, the pane 91 to 401. It is the
    // pane's sibling, not its child, so hiding it leaves the pane's own state alone.
    gizle_ = place(new PictureBox(PictureBox::Border::None, chrome::kWhite, this), "gizle",
                   twips(2880, 1320, 7280, 4770));
    makeLabel(gizle_, "Label10", twips(120, 120, 4815, 615), qs(std::u16string(texts::kPleaseWait)),
              fonts::busyMessage(), ink);
}

void MainWindow::stack() {
    // Bottom first: the drawn elements in their order, then the windowed controls above them,
    // the busy panel over the pane.
    static constexpr const char* kBottomUp[] = {
        "Shape8",   "Image1",   "Label1",   "Shape2",  "Shape4",  "Shape5",  "Shape6",  "Shape7",
        "Label4",   "Line2",    "Label5",   "Label6",  "Shape9",  "Shape10", "Shape11", "Image3",
        "Shape12",  "status",   "Shape3",   "Image4",  "Image5",  "Image6",  "Image2",  "Label9",
        "Label3",   "yuklenen", "toplam",   "Shape13", "Shape14", "Shape15", "Label7",  "Picture1",
        "Picture2", "Picture3", "Picture5", "Combo1",  "Combo2",  "Combo3",  "Text1",   "cmd1",
        "cmd2",     "cmd3",     "cmd4",     "cmd5",    "cmd6",    "text",    "gizle",
    };
    // Each raise puts a widget above all its siblings, so the last name ends on top. A name that
    // finds no direct child is passed over silently, and a widget missing from the list sinks
    // below the raised ones.
    for (const char* name : kBottomUp)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            w->raise();

    QWidget* order[] = {text1_,      combos_[0],  combos_[1],  combos_[2],  pane_,      buttons_[0],
                        buttons_[1], buttons_[2], buttons_[3], buttons_[4], buttons_[5]};
    // Each call links one pair, so the pairs must be joined from first to last to make one chain;
    // 11 widgets need 10 links.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    text1_->setFocus(Qt::OtherFocusReason);
}

// Carries changes from the model to the widgets. The handlers read the model's present state
// rather than being told what changed, so several changes in a row still end in the right picture.
void MainWindow::wireModel() {
    for (int i = 0; i < 3; ++i)
        follow(comboModels_[i]->changed, [this, i] { showCombo(i); });
    for (int i = 0; i < 6; ++i)
        follow(buttonModels_[i]->changed, [this, i] { showButton(i); });
    follow(form_.Text1.changed, [this] {
        const QString shown = qs(form_.Text1.text());
        // Typing comes back here through the model with the text already shown. Setting it again
        // would throw the cursor to the end of the box, so equal text is left alone.
        if (text1_->text() != shown) {
            const QSignalBlocker quiet(text1_);
            text1_->setText(shown);
        }
    });
    // The status line is narrow: a long report (a path) keeps its start and its end, and the
    // whole text is the tooltip.
    follow(form_.Label7.changed, [this] {
        const QString full = qs(form_.Label7.caption());
        label7_->setText(
            label7_->fontMetrics().elidedText(full, Qt::ElideMiddle, label7_->width()));
        label7_->setToolTip(label7_->text() == full ? QString() : full);
    });
    const std::pair<Label*, QLabel*> labels[] = {
        {&form_.Label3, label3_},
        {&form_.toplam, toplam_},
        {&form_.yuklenen, yuklenen_},
    };
    // The two pointers are captured by value because the array is gone once this function returns.
    for (auto [model, view] : labels)
        follow(model->changed, [model, view] { view->setText(qs(model->caption())); });
    // The model counts in twips and only the result is rounded, so small steps are not lost: with
    // steps of 6 twips the bar stays at 0 pixels after one, and stands at 1 after two or three.
    follow(form_.Label2.changed,
           [this] { label2_->resize(px(form_.Label2.width()), label2_->height()); });
    follow(form_.gizle.changed, [this] { gizle_->setVisible(form_.gizle.visible()); });
    timer1_.setObjectName(QStringLiteral("Timer1"));
    // The interval is taken once, here; the handler below only starts and stops the timer.
    timer1_.setInterval(form_.Timer1.interval());
    follow(form_.Timer1.changed, [this] {
        if (form_.Timer1.enabled())
            timer1_.start();
        else
            timer1_.stop();
    });
    follow(form_.focusMoved, [this] { showFocus(); });
}

void MainWindow::wireInput() {
    for (int i = 0; i < 3; ++i) {
        // activated is sent for the user's choices only, not for setCurrentIndex, so what
        // showCombo writes does not return as input.
        connect(combos_[i], &QComboBox::activated, this, [this, i](int index) {
            const auto chosen = static_cast<int16_t>(index);
            if (i == 0)
                form_.chooseCombo1(chosen);
            else if (i == 1)
                form_.chooseCombo2(chosen);
            else
                form_.chooseCombo3(chosen);
        });
    }
    for (int i = 0; i < 6; ++i)
        connect(buttons_[i], &cmd::Click, this, [this, i] { form_.click(*buttonModels_[i]); });
    // textEdited, unlike textChanged, is silent when the program sets the text, so a text coming
    // from the model is not reported back to it.
    connect(text1_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.typeText1(t.toStdU16String()); });
    // The signal covers the whole application, so it also arrives for other windows, and with a
    // null widget when the application loses the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving into another window leaves this window's own focus where it was.
        if (now && now->window() == this)
            form_.focusChanged(targetOf(now));
    });
    connect(&timer1_, &QTimer::timeout, this, [this] { form_.tickTimer1(); });
    // The filter sees the mouse events of these four before they do; eventFilter sorts them by
    // widget.
    for (QWidget* w : {static_cast<QWidget*>(image1_), static_cast<QWidget*>(label1_),
                       static_cast<QWidget*>(image2_), static_cast<QWidget*>(label3_)})
        w->installEventFilter(this);
}

void MainWindow::showCombo(int i) {
    SelectorBox* view = combos_[i];
    const ComboBox& model = *comboModels_[i];
    const QSignalBlocker quiet(view);
    // Entries are only ever appended or cleared, so a longer model adds to what is shown.
    const int shown = view->count();
    // Only the last shown entry is compared, which suffices while equal entries at one position
    // mean equal entries before it. With 8 entries shown and the model refilled to 11, entry 7
    // agrees and three are added; refilled to 6, the view is cleared and filled afresh.
    bool samePrefix = shown <= model.count() &&
                      (shown == 0 || view->itemText(shown - 1) == qs(model.item(shown - 1)));
    if (!samePrefix) {
        view->clear();
    }
    for (int k = view->count(); k < model.count(); ++k)
        view->addItem(qs(model.item(k)));
    // Must come after the entries are in, as an index beyond the end would select nothing.
    view->setCurrentIndex(model.selectedIndex());
    view->setEnabled(model.enabled());
    view->update();
}

void MainWindow::showButton(int i) {
    const PushButton& model = *buttonModels_[i];
    cmd* view = buttons_[i];
    const QString caption = qs(model.caption());
    if (view->Caption() != caption)
        view->setCaption(caption);
    if (view->Enabled() != model.enabled())
        view->setEnabled(model.enabled());
    view->setDefault(model.isDefault());
}

void MainWindow::showFocus() {
    QWidget* w = widgetFor(form_.focus());
    // Asking first stops the circle in which setFocus raises focusChanged, which reports to the
    // form, which may call here again. For a target without a widget of its own the focus stays
    // where it is.
    if (w && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
}

// Climbs from the focused widget to the window, so a child inside a control counts as that
// control. All six buttons give the same answer, which is why widgetFor cannot lead back from it.
FocusTarget MainWindow::targetOf(QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        if (w == text1_)
            return FocusTarget::Text1;
        if (w == combos_[0])
            return FocusTarget::Combo1;
        if (w == combos_[1])
            return FocusTarget::Combo2;
        if (w == combos_[2])
            return FocusTarget::Combo3;
        if (w == pane_)
            return FocusTarget::Pane;
        for (cmd* b : buttons_)
            if (w == b)
                return FocusTarget::Button;
    }
    return FocusTarget::Other;
}

QWidget* MainWindow::widgetFor(FocusTarget target) const {
    switch (target) {
    case FocusTarget::Text1:
        return text1_;
    case FocusTarget::Combo1:
        return combos_[0];
    case FocusTarget::Combo2:
        return combos_[1];
    case FocusTarget::Combo3:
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
        // Posted at every activation, not just the first, so Activate has to bear being called
        // again. The window may be gone by the time the call runs, hence the guarded pointer.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->form_.Activate();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close from the window system (Alt+F4, a window manager) ends the program as Kapat
    // does, also while a search runs; Kapat's own closing finds the program ended.
    if (!form_.ended())
        form_.requestClose();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves alone end up here; Enter is the default button's.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting keeps the key from being passed on after it has been used.
        event->accept();
        form_.pressEnter();
        return;
    }
    QWidget::keyPressEvent(event);
}

// True means that the event is used up and the widget itself never sees it; whatever is not
// handled goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt sends a double-click in place of the second press. Without it here, every second one of
    // quick clicks would be lost.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (!press && !release && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    // Sound only because every type but the mouse ones has returned above.
    auto* me = static_cast<QMouseEvent*>(event);

    if (watched == image1_ || watched == label1_) {
        if (press && me->button() == Qt::LeftButton) {
            // Has to be stored before startMove runs, which works out grabOffset_ from it.
            pressGlobal_ = me->globalPosition().toPoint();
            if (startMove)
                startMove();
            return true;
        }
        moveByHand(watched, event);
        // While the window is dragged by hand its moves are used up here. The release that ends
        // the drag has just cleared the flag, so that one is passed on.
        return press || movingByHand_;
    }
    if (watched == image2_) {
        if (press)
            form_.pressImage2(buttonCode(me->button()));
        else if (release)
            form_.releaseImage2(buttonCode(me->button()));
        if (press && form_.Timer1.enabled())
            timer1_.start(); // each press counts afresh, also when the timer already ran
        return press || release;
    }
    if (watched == label3_) {
        if (press && me->button() == Qt::LeftButton) {
            // A click takes both halves: the press sets the flag, and a release without it is
            // ignored.
            label3Pressed_ = true;
            return true;
        }
        if (release && me->button() == Qt::LeftButton && label3Pressed_) {
            // Cleared wherever the release falls, so that a press dragged off the label does not
            // count later. The label still gets that release, and the test below drops it when it
            // lies outside.
            label3Pressed_ = false;
            if (label3_->rect().contains(me->position().toPoint()))
                form_.clickLabel3();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing unless startMove fell back to moving by hand, so the filter can call it for every
// event of the title strip.
void MainWindow::moveByHand(QObject*, QEvent* event) {
    if (!movingByHand_)
        return;
    auto* me = static_cast<QMouseEvent*>(event);
    // A move event names no button of its own, so the held buttons are tested; a release is told
    // by the button that caused it.
    if (event->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
        // With the offset (412, 20) from a press at (500, 120), a pointer at (510, 125) puts the
        // window at (98, 105), ten right and five down.
        move(me->globalPosition().toPoint() - grabOffset_);
    } else if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
        movingByHand_ = false;
    }
}

} // namespace telvira
