// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/ReadingPane.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

#include "core/text/FileBlocks.h"
#include "core/text/FreedMemory.h"
#include "core/text/LineSplitter.h"

namespace telvira {

void ReadingPane::setText(std::u16string text) {
    const bool large = text_.size() >= kLargeTextUnits;
    replacing.notify(text_);
    // Swapped and freed: a move from an empty text would keep the old text's memory.
    text_.swap(text);
    std::u16string().swap(text);
    spans_.clear();
    spans_.shrink_to_fit();
    selectionStart_ = std::min(selectionStart_, text_.size());
    selectionLength_ = 0;
    ++version_;
    changed.notify({PaneChange::Kind::Replaced, 0, text_.size()});
    if (large) // the old text and what the views built on it are gone now
        returnFreedMemory();
}

void ReadingPane::append(std::u16string_view addition) {
    size_t from = text_.size();
    if (from + addition.size() > text_.capacity()) {
        // Room for half as much again: a large hit followed by small ones then moves once.
        const size_t needed = from + addition.size();
        text_.reserve(needed + needed / 2);
    }
    text_.append(addition);
    bool hadColour = !spans_.empty();
    spans_.clear();
    selectionLength_ = 0;
    ++version_;
    if (hadColour) // the view must drop the old colouring too, so it takes the text afresh
        changed.notify({PaneChange::Kind::Replaced, 0, text_.size()});
    else
        changed.notify({PaneChange::Kind::Appended, from, addition.size()});
}

void ReadingPane::setSelectionStart(size_t pos) {
    selectionStart_ = std::min(pos, text_.size());
    selectionLength_ = std::min(selectionLength_, text_.size() - selectionStart_);
}

void ReadingPane::setSelectionLength(size_t len) {
    selectionLength_ = std::min(len, text_.size() - selectionStart_);
}

void ReadingPane::setSelectionColour(uint32_t colour) {
    if (selectionLength_ == 0)
        return;
    if (selectionStart_ + selectionLength_ > UINT32_MAX)
        return;
    const ColourSpan span{static_cast<uint32_t>(selectionStart_),
                          static_cast<uint32_t>(selectionLength_), colour};
    // Kept ordered by start so a view finds a block's spans by binary search. The highlighter
    // colours from the top down, so a span mostly goes at the end.
    if (spans_.size() == spans_.capacity() && spans_.size() >= kSpansBeforeRoom)
        spans_.reserve(std::max(spans_.size() * 2, kSpansRoom));
    if (spans_.empty() || spans_.back().start <= span.start) {
        spans_.push_back(span);
    } else {
        auto at = std::upper_bound(spans_.begin(), spans_.end(), span.start,
                                   [](size_t s, const ColourSpan& c) { return s < c.start; });
        spans_.insert(at, span);
    }
    changed.notify({PaneChange::Kind::Coloured, span.start, span.length});
}

OpenResult ReadingPane::loadFile(const std::filesystem::path& path) {
    return show(AT_FDCWD, path);
}

OpenResult ReadingPane::loadFile(const OpenFolder& folder, const std::filesystem::path& name) {
    if (!folder.isOpen())
        return folder.error() == ENOENT || folder.error() == ENOTDIR ? OpenResult::Missing
                                                                     : OpenResult::Unreadable;
    return show(folder.fd(), name);
}

OpenResult ReadingPane::show(int folder, const std::filesystem::path& name) {
    // Block by block, so that the file's whole text is not held beside the pane's.
    FileBlocks blocks;
    if (const OpenResult r = blocks.open(folder, name.c_str(), SharedReader::kMaxFileBytes);
        r != OpenResult::Ok)
        return r;
    std::u16string shown;
    shown.reserve(blocks.fileBytes() + blocks.fileBytes() / 8);
    for (bool first = true; blocks.next();) {
        const std::u16string_view block = blocks.text();
        for (size_t pos = 0; pos < block.size(); first = false) {
            if (!first)
                shown += u"\r\n";
            shown += takeLine(block, pos, blocks.lineEnds());
        }
    }
    if (blocks.failed())
        return OpenResult::Unreadable;
    setText(std::move(shown));
    return OpenResult::Ok;
}

} // namespace telvira
