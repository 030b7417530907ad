// SPDX-License-Identifier: GPL-3.0-or-later
// A program folder in a temporary directory with a data folder that a test fills.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace telvira::test {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& programFolder() const { return root_; }
    std::filesystem::path dataFolder() const { return root_ / "data"; }

    // Lines are written in Windows-1254, each ended by CR LF.
    void writeIndex(const std::vector<std::u16string>& lines);
    void writeChapter(int n, const std::vector<std::u16string>& lines);
    void writeFile(const std::string& name, const std::vector<std::u16string>& lines);
    void writeBytes(const std::string& name, const std::string& bytes);
    void remove(const std::string& name);
    // An index of chapters 1..count, each "n. Sure n".
    void writeStandardIndex(int count = 114);

private:
    std::filesystem::path root_;
};

} // namespace telvira::test
