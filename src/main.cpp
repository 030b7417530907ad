// SPDX-License-Identifier: GPL-3.0-or-later
// telvira: the reader's window program.
#include <QApplication>
#include <QIcon>
#include <QThreadPool>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/CompareForm.h"
#include "core/engine/Installed.h"
#include "core/events/EventTable.h"
#include "core/form/CommandLine.h"
#include "core/text/Utf.h"
#include "qt/compare/CompareWindow.h"
#include "qt/mainwindow/HeadStart.h"
#include "qt/mainwindow/MainWindow.h"
#include "qt/mainwindow/QtPlatform.h"
#include "qt/mainwindow/QtTranslation.h"
#include "qt/sidewindows/SideWindowsView.h"
#include "qt/widgets/Fonts.h"

namespace {

std::vector<std::string> words(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Without a display Qt prints an English hint and aborts; a platform named in the environment
// or with -platform (offscreen, vnc, ...) needs none.
bool hasDisplay(const std::vector<std::string>& args) {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return true;
    for (const std::string& a : args)
        if (a == "-platform" || a == "--platform")
            return true;
    return false;
}

// A word as the shell reads it back: as it is when that is safe, in single quotes otherwise.
std::string shellWord(const std::string& word) {
    const bool plain =
        !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789_./=:,+-") == std::string::npos;
    if (plain)
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The command that starts this very call under a virtual display: the program as it was named
// (build/bin/telvira from the build folder, telvira from the PATH) and the same arguments.
std::string virtualDisplayCommand(int argc, char** argv) {
    std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' ";
    command += shellWord(argc > 0 ? argv[0] : "telvira");
    for (const std::string& a : words(argc, argv))
        command += " " + shellWord(a);
    return command;
}

// The columns --compare names, in its order; one name alone is shown beside the first
// translation. Says which name is unknown and which are there, and gives nullopt.
std::optional<std::vector<size_t>>
compareColumns(const std::vector<std::u16string>& names,
               const std::vector<telvira::InstalledTranslation>& in) {
    std::vector<size_t> columns;
    for (const std::u16string& name : names) {
        const int at = telvira::findTranslation(in, name);
        if (at < 0) {
            std::string known;
            for (const auto& t : in)
                known += (known.empty() ? "" : ", ") + telvira::toUtf8(t.name);
            std::cerr << "telvira: böyle bir çeviri yok: " << telvira::toUtf8(name)
                      << "\nBulunan çeviriler: " << known << "\n";
            return std::nullopt;
        }
        columns.push_back(static_cast<size_t>(at));
    }
    if (columns.size() == 1 && columns.front() != 0)
        columns.insert(columns.begin(), 0);
    return columns;
}

} // namespace

int main(int argc, char** argv) {
    // Help and version need no display, so they are answered before Qt looks for one.
    const telvira::CommandLine early = telvira::parseCommandLine(words(argc, argv));
    if (early.help)
        return telvira::writeStandardOutput("telvira", telvira::readerHelp());
    if (early.version && early.error.empty())
        return telvira::writeStandardOutput("telvira", telvira::versionText() + "\n");

    if (!hasDisplay(words(argc, argv))) {
        if (!early.error.empty())
            std::cerr << "telvira: " << early.error << "\n";
        std::cerr << "telvira: ekran bulunamadı: ne DISPLAY ne de WAYLAND_DISPLAY tanımlı.\n"
                     "Sanal bir ekranda çalıştırmak için (xvfb-run, Debian'da xvfb paketindedir):\n"
                     "    "
                  << virtualDisplayCommand(argc, argv) << "\n";
        return 2;
    }

    // The session bus connects on a thread of its own while the application is made.
    const telvira::HeadStart headStart(words(argc, argv));
    // Qt takes its own options (-platform, -style, ...) out of argv; the rest is ours.
    QApplication app(argc, argv);
    // Qt's raster engine shares a fill of more than 96 rows out among the global pool's threads
    // and waits for them. The window's fills are small: with one worker a fill is handed over
    // once instead of piece by piece, and the start-up paints sooner. Nothing else of ours uses
    // the pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // That worker is made now, beside the fonts' loading, not in the first paint's first fill.
    QThreadPool::globalInstance()->start([] {});
    const telvira::CommandLine options = telvira::parseCommandLine(words(argc, argv));
    if (!options.error.empty()) {
        std::cerr << "telvira: " << options.error << "\nYardım için: telvira --help\n";
        return 2;
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(TELVIRA_APP_ID));
    // The font database and the window's faces, while the bus may still be connecting.
    telvira::fonts::loadWindowFaces();
    telvira::installQtTurkish(app);

    telvira::QtPlatform platform(options.dataFolder.value_or(std::filesystem::path()));
    std::vector<std::filesystem::path> given;
    if (options.dataFolder)
        given.push_back(*options.dataFolder);
    given.insert(given.end(), options.moreData.begin(), options.moreData.end());
    telvira::CompareForm compare(telvira::installedTranslations(
        given, platform.programFolder(), telvira::DataFolderEnvironment::current()));
    if (!options.compare.empty()) {
        const auto columns = compareColumns(options.compare, compare.installed());
        if (!columns)
            return 2;
        compare.setShown(*columns);
    }
    telvira::MainForm form(platform);
    telvira::EventTable events(form);
    form.setLenientLetters(options.lenient);
    form.setWordStart(options.wordStart);
    form.setAllWords(options.allWords);
    telvira::MainWindow window(form, platform);
    telvira::attachSideWindows(form, &window);
    QApplication::setWindowIcon(window.windowIcon());
    // The compare window is made when first asked for, so the start-up does not pay for it.
    std::unique_ptr<telvira::CompareWindow> compareWindow;
    window.openCompare = [&] {
        if (!compareWindow)
            compareWindow =
                std::make_unique<telvira::CompareWindow>(compare, form, window, platform);
        compareWindow->open();
    };

    const bool informationOnly = form.initialize(options.argumentText);
    if (!informationOnly) {
        window.showAndStart();
        if (options.goTo && !form.ended())
            window.goToAtStart(*options.goTo);
        if (!options.compare.empty() && !form.ended())
            window.openCompare();
    }
    if (form.ended())
        return 0;
    return QApplication::exec();
}
