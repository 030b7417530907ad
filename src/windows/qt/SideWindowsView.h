// The side windows on screen: About, credits, couplet and information windows follow their models.
#pragma once

class QWidget;

namespace telvira {

class Form1;

// Creates each side window at its model's first showing and keeps it in step with its model.
// Call before Form1::Initialize, so the information window can appear at start.
void attachSideWindows(Form1& form, QWidget* mainWindow);

} // namespace telvira
