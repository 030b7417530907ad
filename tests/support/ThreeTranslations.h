// SPDX-License-Identifier: GPL-3.0-or-later
// Three small translations that disagree: the second lacks verse 1:3, the third has an extra
// verse 1:5 and is written in UTF-8 with LF line ends; all have the 114 chapter files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace telvira::test {

class ThreeTranslations {
public:
    // Under a temporary root: user/telvira/ceviriler/ikinci and
    // system/telvira/ceviriler/üçüncü beside the first's folder, birinci.
    ThreeTranslations();
    ~ThreeTranslations();
    ThreeTranslations(const ThreeTranslations&) = delete;
    ThreeTranslations& operator=(const ThreeTranslations&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path first() const { return root_ / "birinci"; }
    std::filesystem::path userData() const { return root_ / "user"; }
    std::filesystem::path systemData() const { return root_ / "system"; }
    std::filesystem::path second() const { return userData() / "telvira/ceviriler/ikinci"; }
    std::filesystem::path third() const;
    std::vector<std::filesystem::path> folders() const { return {first(), second(), third()}; }

private:
    std::filesystem::path root_;
};

} // namespace telvira::test
