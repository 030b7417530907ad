// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary data folders for tests.
#include "TempDataFolder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>

#include "core/text/ChapterNumber.h"
#include "core/text/CodePage.h"

namespace telvira::test {

// Makes a new directory for each object under the system's temporary folder, lets a test fill its
// data subfolder, and deletes the whole tree when the object goes. The line-based writers end in
// writeFile, which encodes the lines and hands the bytes to writeBytes; that one truncates, so a
// second write to a name replaces the first. The process id and the serial number keep the folders
// of parallel processes and of several objects in one process apart.
TempDataFolder::TempDataFolder() {
    static std::atomic<int> serial{0};
    root_ = std::filesystem::temp_directory_path() /
            ("telvira-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // An earlier process may have had the same id and left its folder behind, so stale files go
    // first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data");
}

TempDataFolder::~TempDataFolder() {
    // With the error_code overload a failed removal does not throw out of the destructor, which
    // would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempDataFolder::writeIndex(const std::vector<std::u16string>& lines) {
    writeFile("data.dos", lines);
}

void TempDataFolder::writeChapter(int n, const std::vector<std::u16string>& lines) {
    writeFile(std::to_string(n) + ".dos", lines);
}

void TempDataFolder::writeFile(const std::string& name, const std::vector<std::u16string>& lines) {
    std::string bytes;
    for (const auto& l : lines)
        bytes += encodeWindows1254(l) + "\r\n";
    writeBytes(name, bytes);
}

void TempDataFolder::writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(dataFolder() / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void TempDataFolder::remove(const std::string& name) {
    std::filesystem::remove(dataFolder() / name);
}

void TempDataFolder::writeStandardIndex(int count) {
    std::vector<std::u16string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(decimalText(i) + u". Sure " + decimalText(i));
    writeIndex(lines);
}

} // namespace telvira::test
