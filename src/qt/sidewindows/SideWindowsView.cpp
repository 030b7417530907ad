// SPDX-License-Identifier: GPL-3.0-or-later
// The side windows on screen: each Qt window follows its model's loaded and visible state.
#include "qt/sidewindows/SideWindowsView.h"

#include "core/form/MainForm.h"
#include "qt/sidewindows/AboutWindow.h"
#include "qt/sidewindows/CoupletWindow.h"
#include "qt/sidewindows/CreditsWindow.h"
#include "qt/sidewindows/InfoWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <array>
#include <functional>

namespace telvira {

namespace {

class SideWindowsView : public QObject {
public:
    SideWindowsView(MainForm& form, QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow) {
        bind(0, form.coupletForm,
             [&form, mainWindow] { return new CoupletWindow(form, mainWindow); });
        bind(1, form.aboutForm, [&form, mainWindow] { return new AboutWindow(form, mainWindow); });
        bind(2, form.creditsForm,
             [&form, mainWindow] { return new CreditsWindow(form, mainWindow); });
        bind(3, form.infoForm, [&form, mainWindow] { return new InfoWindow(form, mainWindow); });
    }

private:
    struct Slot {
        SideWindow* model = nullptr;
        std::function<SideWindowFrame*()> make;
        QPointer<SideWindowFrame> window;
        bool placed = false;
    };

    void follow(Slot& s) {
        if (!s.model->loaded()) {
            if (s.window) {
                s.window->closeForGood();
                // The unload may come from one of the window's own handlers.
                s.window->deleteLater();
                s.window = nullptr;
            }
            return;
        }
        if (!s.window) {
            s.window = s.make();
            s.placed = false;
        }
        if (!s.model->visible()) {
            s.window->hide();
            return;
        }
        // Centred once; after that the window stays where the user left it.
        if (!s.placed) {
            s.window->move(centreFor(s.window->size()));
            s.placed = true;
        }
        s.window->show();
        bringForward(s);
    }

    // Shown, or shown again while shown and perhaps behind the main window: to the front, with
    // the focus. Once the handler has run to its end, so that a window it hides after showing
    // this one (About, on to the credits) does not take the activation with it.
    static void bringForward(Slot& s) {
        QPointer<SideWindowFrame> w = s.window;
        QMetaObject::invokeMethod(
            w,
            [w] {
                if (!w || !w->isVisible())
                    return;
                w->raise();
                w->activateWindow();
            },
            Qt::QueuedConnection);
    }

    void bind(std::size_t i, SideWindow& model, std::function<SideWindowFrame*()> make) {
        slots_[i].model = &model;
        slots_[i].make = std::move(make);
        // The model outlives the view in some orders of tear-down; a dead view ignores it.
        QPointer<SideWindowsView> alive(this);
        model.changed.add([alive, i] {
            if (alive)
                alive->follow(alive->slots_[i]);
        });
        model.shownAgain.add([alive, i] {
            if (alive)
                bringForward(alive->slots_[i]);
        });
    }

    QPoint centreFor(QSize size) const {
        QRect area;
        if (main_->isVisible())
            area = main_->frameGeometry();
        else if (QScreen* screen =
                     main_->screen() ? main_->screen() : QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        return area.center() - QPoint(size.width() / 2, size.height() / 2);
    }

    QWidget* main_;
    std::array<Slot, 4> slots_;
};

} // namespace

void attachSideWindows(MainForm& form, QWidget* mainWindow) {
    new SideWindowsView(form, mainWindow);
}

} // namespace telvira
