// SPDX-License-Identifier: GPL-3.0-or-later
// A translation's index and chapters, read through one open folder at a time.
#include "core/engine/Translation.h"

#include "core/text/ChapterNumber.h"
#include "core/text/DataFolder.h"
#include "core/text/Texts.h"
#include "core/text/Utf.h"

namespace telvira {

// Reads a translation's index and chapters out of one folder, and turns each way a reading can
// fail into text for the status line. A reading opens the folder once through openFolder and hands
// it to the SharedReader, then pulls lines until atEnd or until no more are taken. readIndex fills
// entries_ and entryStems_ in step, so a place in one is valid in the other; entryOf answers -1
// until it has done so. readChapter changes nothing in the Translation and fills the caller's line
// store instead.
StatusReport missingDataFolderReport(const std::vector<std::filesystem::path>& places) {
    StatusReport r{std::u16string(texts::kNoDataFolder), {}};
    for (size_t i = 0; i < places.size(); ++i)
        r.caption += (i ? u", " : u"") + displayPath(places[i]);
    // With a single place the caption already says everything, so the detail stays empty.
    if (places.size() > 1) {
        r.detail = texts::kDataFolderPlaces;
        for (const auto& place : places)
            r.detail += u"\n" + displayPath(place);
    }
    return r;
}

std::u16string readProblemText(std::u16string_view what, const std::filesystem::path& path,
                               std::u16string_view reason) {
    std::u16string text = std::u16string(what) + displayPath(path);
    if (!reason.empty())
        text.append(u" (").append(reason).append(u")");
    return text;
}

std::u16string_view readFaultText(ReadFault fault) {
    switch (fault) {
    case ReadFault::NoPermission:
        return texts::kNoPermission;
    case ReadFault::Folder:
        return texts::kIsFolder;
    case ReadFault::NotPlainFile:
        return texts::kNotPlainFile;
    // Leaves the switch to share the final return, which also serves a value outside the enum.
    case ReadFault::ReadError:
        break;
    }
    return texts::kReadError;
}

std::u16string ChapterReport::text() const {
    switch (opened) {
    case OpenResult::Missing:
        return readProblemText(texts::kNoChapterFile, path);
    case OpenResult::TooLarge:
        return readProblemText(texts::kChapterTooLarge, path);
    case OpenResult::Unreadable:
        return readProblemText(texts::kChapterUnreadable, path, readFaultText(fault));
    case OpenResult::Ok:
        break;
    }
    // Reached only when the file opened, so truncation is the one problem left to tell.
    return truncated ? readProblemText(texts::kChapterTooLong, path) : std::u16string();
}

Translation::Translation(std::filesystem::path folder, std::u16string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

std::filesystem::path Translation::chapterFileName(std::u16string_view stem) {
    return toUtf8(stem) + ".dos";
}

std::filesystem::path Translation::indexPath() const {
    return folder_ / kIndexName;
}

std::filesystem::path Translation::chapterPath(std::u16string_view stem) const {
    return folder_ / chapterFileName(stem);
}

std::filesystem::path Translation::chapterPath(int chapter) const {
    return chapterPath(decimalText(chapter));
}

bool Translation::present() const {
    return isFolderOrHidden(folder_);
}

IndexReport Translation::readIndex(SharedReader& reader, const std::function<void()>& beforeLine,
                                   const std::function<void(const std::u16string&)>& took,
                                   size_t maxEntries) {
    // Marked first, so that a second reading asked for during the first one's steps finds it
    // begun.
    indexRead_ = true;
    // Cleared before the first early return, so a failed second reading leaves no lines of the
    // earlier one.
    entries_.clear();
    entryStems_.clear();
    using P = IndexReport::Problem;
    // Stores the report as well as returning it, so that indexReport() later gives the same
    // answer.
    const auto problem = [&](P p, std::u16string_view what, std::u16string_view reason = {}) {
        indexReport_ = {p, {readProblemText(what, indexPath(), reason), {}}};
        return indexReport_;
    };
    if (!present()) {
        indexReport_ = {P::NoDataFolder, missingDataFolderReport({folder_})};
        return indexReport_;
    }
    const OpenFolder folder = openFolder();
    const OpenResult opened = reader.open(folder, kIndexName);
    if (opened == OpenResult::Missing)
        return problem(P::NoIndexFile, texts::kNoIndexFile);
    if (opened == OpenResult::TooLarge)
        return problem(P::TooLarge, texts::kIndexTooLarge);
    if (opened != OpenResult::Ok)
        return problem(P::Unreadable, texts::kIndexUnreadable,
                       readFaultText(unreadableReason(folder, kIndexName)));
    bool truncated = false;
    while (!reader.atEnd()) {
        if (beforeLine)
            beforeLine();
        std::u16string line = reader.readLine();
        // Tested after a further line was read, so an index of exactly maxEntries lines is not
        // cut: with a limit of 3, only a fourth line sets truncated, and that line is dropped.
        if (entries_.size() >= maxEntries) {
            truncated = true;
            break;
        }
        // The stem is taken first, because the move on the next line gives the text away.
        entryStems_.push_back(chapterStem(line));
        entries_.push_back(std::move(line));
        // The reference points into entries_, and a later push_back may move its elements: a hook
        // that keeps the line must copy it.
        if (took)
            took(entries_.back());
    }
    reader.closeAll();
    if (entries_.empty())
        return problem(P::Empty, texts::kIndexEmpty);
    // The lines before the cut stay in entries_, which is why usable() accepts TooLong.
    if (truncated)
        return problem(P::TooLong, texts::kIndexTooLong);
    indexReport_ = {};
    return indexReport_;
}

int Translation::entryOf(std::u16string_view stem) const {
    // When two lines give the same stem, the first one wins.
    for (size_t i = 0; i < entryStems_.size(); ++i)
        if (entryStems_[i] == stem)
            return static_cast<int>(i);
    return -1;
}

int Translation::entryOf(int number) const {
    const std::u16string stem = decimalText(number);
    // An index in the usual order lists chapter n as its n-th line.
    const auto at = static_cast<size_t>(number - 1);
    // For number 0, at wraps to the largest size_t, fails the bound check and leaves the answer to
    // the full search.
    if (at < entryStems_.size() && entryStems_[at] == stem)
        return static_cast<int>(at);
    return entryOf(stem);
}

ChapterReport Translation::readChapter(SharedReader& reader, std::u16string_view stem,
                                       LineStore& lines,
                                       const std::function<void()>& beforeLine) const {
    ChapterReport report;
    const std::filesystem::path name = chapterFileName(stem);
    report.path = folder_ / name;
    lines.clear();
    const OpenFolder folder = openFolder();
    report.opened = reader.open(folder, name);
    if (report.opened != OpenResult::Ok) {
        if (report.opened == OpenResult::Unreadable)
            report.fault = unreadableReason(folder, name);
        return report;
    }
    lines.reserve(reader.unitsLeft());
    while (!reader.atEnd()) {
        if (beforeLine)
            beforeLine();
        const std::u16string_view line = reader.readLineView();
        // Empty lines take no place in the store, so the verse positions count non-empty lines
        // only.
        if (line.empty())
            continue;
        if (!lines.append(line)) {
            report.truncated = true;
            break;
        }
    }
    // Must come before closeAll: the lines were appended as views of the reader's text, so the
    // store takes that text over to keep them valid.
    lines.keep(reader.takeText());
    reader.closeAll();
    return report;
}

// Verse 1 is at index 3, after the title and two preface lines. With 4 lines stored, k = 1 gives 3
// and is found, while k = 2 gives 4 and yields nullopt. Testing k < 1 first keeps a negative k out
// of the unsigned cast.
std::optional<std::u16string_view> Chapter::verse(int k) const {
    if (k < 1 || static_cast<size_t>(k) + 2 >= lines.count())
        return std::nullopt;
    return lines.at(static_cast<size_t>(k) + 2);
}

// The comparison guards the unsigned subtraction, which would wrap for a chapter of fewer than 3
// lines.
int Chapter::verseCount() const {
    return lines.count() > 3 ? static_cast<int>(lines.count() - 3) : 0;
}

// The reader ends with this call, so the returned chapter relies on its own store having kept the
// text.
Chapter readChapter(const Translation& translation, std::u16string_view stem) {
    SharedReader reader;
    Chapter chapter;
    chapter.report = translation.readChapter(reader, stem, chapter.lines);
    return chapter;
}

} // namespace telvira
