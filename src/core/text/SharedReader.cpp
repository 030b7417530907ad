// Shared reader: the file is taken whole at open and handed out line by line.
#include "core/text/SharedReader.h"

#include <fstream>
#include <system_error>

#include "core/text/FileEncoding.h"

namespace telvira {

OpenResult readTextFile(const std::filesystem::path& path, std::u16string& text) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return OpenResult::Missing;
    if (!std::filesystem::is_regular_file(status))
        return OpenResult::Unreadable;
    auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return OpenResult::Unreadable;
    if (size > SharedReader::kMaxFileBytes)
        return OpenResult::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return OpenResult::Unreadable;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return OpenResult::Unreadable;
    bytes.resize(static_cast<size_t>(in.gcount()));
    text = decodeDataFile(bytes);
    return OpenResult::Ok;
}

OpenResult SharedReader::open(const std::filesystem::path& path) {
    closeAll();
    ++openCount_;
    std::u16string text;
    OpenResult r = readTextFile(path, text);
    if (r == OpenResult::Ok) {
        cursor_ = LineCursor(std::move(text));
        open_ = true;
    }
    return r;
}

std::u16string SharedReader::readLine() {
    return open_ ? cursor_.next() : std::u16string();
}

void SharedReader::closeAll() {
    open_ = false;
    cursor_ = LineCursor();
}

} // namespace telvira
