// Side windows view (windows follow in a later change).
#include "windows/qt/SideWindowsView.h"

namespace telvira {

void attachSideWindows(Form1&, QWidget*) {}

} // namespace telvira
