// Where the data files lie: the folder "data" inside the program's own folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace telvira {

class DataFolder {
public:
    // Takes the data folder itself: normally the program's folder followed by "data".
    explicit DataFolder(std::filesystem::path dataFolder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path indexPath() const;
    // chapter is a chapter number's decimal text, so it never holds a folder separator.
    std::filesystem::path chapterPath(std::u16string_view dosya) const;
    std::filesystem::path chapterPath(int chapter) const;

private:
    std::filesystem::path folder_;
};

// A path as the status line shows it.
std::u16string displayPath(const std::filesystem::path& path);

} // namespace telvira
