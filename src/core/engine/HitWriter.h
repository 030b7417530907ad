// SPDX-License-Identifier: GPL-3.0-or-later
// Hits written as lines of text: a chapter's title and " - " before the line where the
// search spans chapters, the translation's name and ": " before that where it spans several,
// the matched word in a terminal's red where asked.
#pragma once

#include <string>
#include <vector>

#include "core/engine/Highlighter.h"
#include "core/engine/Search.h"
#include "core/text/Utf8Output.h"

namespace telvira {

class HitWriter : public HitConsumer {
public:
    struct Style {
        char end = '\n';                        // after each hit: a line feed, or NUL
        Highlighter* colour = nullptr;          // the word's runs, written in red
        std::vector<std::u16string> names = {}; // with a name per translation: its prefix
    };
    HitWriter(Utf8Output& out, Style style) : out_(out), style_(std::move(style)) {}

    bool take(const SearchHit& hit) override;
    // The hit's text as the window's pane holds it: title, " - " and line, or the line.
    static void record(const SearchHit& hit, std::u16string& into);

private:
    void title(std::u16string_view title);

    Utf8Output& out_;
    Style style_;
    std::u16string record_; // with a colouring: the hit as the pane would hold it
    std::u16string title_;  // the last hit's title, and its bytes with " - "
    std::string titleBytes_ = " - ";
};

// The hits of each chapter file, counted: what grep -c gives over files.
class ChapterCounts : public HitConsumer {
public:
    explicit ChapterCounts(size_t translations = 1) : counts_(translations) {}
    bool take(const SearchHit& hit) override;
    int hits(size_t translation, int file) const;

    // A line "Name: k" for every chapter searched, none hit included, and then "Toplam: n".
    // A chapter is named by its index line, a file the index does not list by its number; one
    // that could not be searched is left out (its problem is said apart). With names, each
    // line starts with its translation's name and ": ".
    std::u16string lines(const std::vector<const Translation*>& in, const SearchScope& scope,
                         const SearchReport& report,
                         const std::vector<std::u16string>& names = {}) const;

    // -l: the chapters with hits in the first translation, each named by its index line (a
    // file the index does not list by its number), in file order, one a line.
    std::u16string chaptersWithHits(const Translation& t, const SearchScope& scope) const;

private:
    std::vector<std::vector<int>> counts_; // by translation, then by file number
};

} // namespace telvira
