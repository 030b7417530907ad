// SPDX-License-Identifier: GPL-3.0-or-later
// Yardsticks for the reader's start: a Qt window with one text and nothing more. Bare, a label
// saying the program's name; with --label FILE or --plain FILE, a window the reader's size
// showing that chapter file's text in a label or in a plain text editor.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include <memory>

namespace {

// A chapter file's bytes (Windows-1254) as text: Latin-1 but for the Turkish letters and the
// 0x80-0x9F row, which the sample data does not use beyond these.
QString turkishText(const QByteArray& bytes) {
    QString out(bytes.size(), QChar());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        switch (b) {
        case 0xD0:
            c = u'Ğ';
            break;
        case 0xDD:
            c = u'İ';
            break;
        case 0xDE:
            c = u'Ş';
            break;
        case 0xF0:
            c = u'ğ';
            break;
        case 0xFD:
            c = u'ı';
            break;
        case 0xFE:
            c = u'ş';
            break;
        default:
            break;
        }
        out[i] = QChar(c);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    std::unique_ptr<QWidget> window;
    if (args.size() >= 3) {
        QFile file(args[2]);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QString text = turkishText(file.readAll());
        if (args[1] == QLatin1String("--plain")) {
            auto* edit = new QPlainTextEdit;
            edit->setReadOnly(true);
            edit->setPlainText(text);
            window.reset(edit);
        } else {
            auto* label = new QLabel(text);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            window.reset(label);
        }
        window->setFixedSize(689, 450); // the reader's window
    } else {
        window = std::make_unique<QLabel>(QStringLiteral("Türkçe Telvira"));
        window->resize(640, 480);
    }
    window->show();
    window->activateWindow();
    return app.exec();
}
