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

class HitConsumer;
class Translation;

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

// The verses a reference names (a chapter alone: all its verses), each handed to the consumer
// as a hit of the all-chapters search, title first. Empty when they were; else what to say.
std::u16string referenceVerses(const Translation& translation, std::u16string_view typed,
                               HitConsumer& consumer);

} // namespace telvira
