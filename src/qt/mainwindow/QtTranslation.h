// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (standard context menus, key names) in Turkish, like every other text.
#pragma once

class QCoreApplication;

namespace telvira {

// Loads Qt's Turkish translation when it is installed; false, and English, without it.
bool installQtTurkish(QCoreApplication& app);

} // namespace telvira
