// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's Turkish translation from Qt's translations folder.
#include "qt/mainwindow/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace telvira {

// The translator is made a child of the application, which then owns it for as long as it runs.
// Installing is tried only after loading succeeds; either failure deletes the translator at once.
bool installQtTurkish(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_tr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace telvira
