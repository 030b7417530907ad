// SPDX-License-Identifier: GPL-3.0-or-later
// The side windows on screen: About, credits, couplet and information windows follow their models.
#pragma once

class QWidget;

namespace telvira {

class MainForm;

// Creates each side window at its model's first showing and keeps it in step with its model.
// Call before MainForm::initialize, so the information window can appear at start.
void attachSideWindows(MainForm& form, QWidget* mainWindow);

} // namespace telvira
