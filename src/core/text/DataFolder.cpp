// Path building for the index and chapter files.
#include "core/text/DataFolder.h"

#include "core/text/ChapterNumber.h"
#include "core/text/Utf.h"

namespace telvira {

DataFolder::DataFolder(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

std::filesystem::path DataFolder::indexPath() const {
    return folder() / "data.dos";
}

std::filesystem::path DataFolder::chapterPath(std::u16string_view dosya) const {
    return folder() / (toUtf8(dosya) + ".dos");
}

std::filesystem::path DataFolder::chapterPath(int chapter) const {
    return chapterPath(decimalText(chapter));
}

std::u16string displayPath(const std::filesystem::path& path) {
    return fromUtf8(path.string());
}

} // namespace telvira
