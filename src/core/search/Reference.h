// SPDX-License-Identifier: GPL-3.0-or-later
// References as readers type them ("2:255", "2/255", "2 255", "2.255", a chapter's name and a
// verse, a chapter alone, a range "2:255-257"), read against the chapter index.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

class MainForm;

struct VerseRange {
    int16_t chapter = -1; // the chapter's entry in the index (and the chapter selector)
    int first = 0;        // first and last verse; both 0 for the chapter alone
    int last = 0;
    bool operator==(const VerseRange&) const = default;
};

struct ReferenceReading {
    std::optional<VerseRange> range;
    std::u16string error; // in Turkish, when range is empty
};

// A chapter is named by its number or by a start of its name (the index line after its number,
// or the part in brackets there) that fits one chapter only, a whole name before starts of
// longer ones. Names are compared as the lenient search compares letters, and only their
// letters and digits count, so "ali imran" finds "Âl-i İmrân". Verse numbers are checked
// against the chapter by checkVerses, which needs its file read.
ReferenceReading readReference(std::u16string_view typed, const std::vector<std::u16string>& index);

// Empty when the range's verses are in a chapter of `verses` verses; else what to say, with the
// chapter's index line.
std::u16string checkVerses(const VerseRange& range, int verses, std::u16string_view indexLine);

// The go-to box's Enter: chooses the chapter and then the range's first verse, as the user
// would in the two selectors. Returns what to say when the reference leads nowhere, and then
// nothing has changed; also while a reader runs, when the selectors take no choice.
std::u16string goToReference(MainForm& form, std::u16string_view typed);

} // namespace telvira
