// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the reader's start: an empty Qt window showing one text, nothing more.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Türkçe Telvira"));
    label.resize(640, 480);
    label.show();
    label.activateWindow();
    return app.exec();
}
