// SPDX-License-Identifier: GPL-3.0-or-later
// The window's verse search: the engine's search over the form's translation and scope, its
// steps the window's yields, its hits put into the hit list and the pane.
#pragma once

#include <cstdint>
#include <string>

#include "core/engine/Search.h"
#include "core/form/MainForm.h"

namespace telvira {

class MatchHighlighter;

class VerseSearch {
public:
    static constexpr int kChapters = Search::kChapters;
    // The hits hold at most as much text as the largest file the reader reads: the hit list,
    // the pane and its view each keep a copy, and a work of many large chapters would
    // otherwise fill any memory.
    static constexpr size_t kMaxHitUnits = SharedReader::kMaxFileBytes;

    explicit VerseSearch(MainForm& form);

    // The click handler of searchButton: starts a search, then its colouring, or asks the
    // running one to stop.
    void buttonClicked(MatchHighlighter& highlighter);

    // The window's search: the hits go into the hit list and the pane.
    SearchReport search(const std::u16string& word);
    SearchReport search(const WildcardPattern& pattern);
    // The same scope and steps with the hits going elsewhere; the chapter's lines then go
    // into the hidden list only when `lines` is given.
    SearchReport search(const WildcardPattern& pattern, HitConsumer& consumer,
                        LineStore* lines = nullptr);

    // Yields, then reads the stop request; a stop is remembered for the rest of the search.
    bool yieldAndStop() { return search_.stepAndStop(); }

private:
    // The window's side of the search's steps: the yield, the stop request, the progress bar.
    class Steps : public SearchProgress {
    public:
        Steps(MainForm& form, StopToken& stop) : f_(form), stop_(stop) {}
        void step() override;
        void chapterBegun(int number) override;
        int16_t barStep = 0;

    private:
        MainForm& f_;
        StopToken& stop_;
    };

    MainForm& f_;
    Search search_;
    StopToken stop_;
    Steps steps_;
};

} // namespace telvira
