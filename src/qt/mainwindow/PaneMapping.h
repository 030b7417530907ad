// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pane model's positions (a line break is CR LF, two units) lie in a text document,
// which keeps a line break as one block break. A very long line is cut into several blocks,
// so that laying out a block costs a bounded time and memory however long the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telvira {

class PaneMapping {
public:
    // A line is cut after the first blank once its block holds this many units, or after
    // kLongBlock + kBlankWait units when no blank comes; the cut is no model character.
    static constexpr size_t kLongBlock = 4096;
    static constexpr size_t kBlankWait = 256;

    PaneMapping() { reset(); }

    // Back to an empty document: one empty block.
    void reset();
    // Takes model text [from, text.size()) that follows everything taken so far and returns it
    // as document text, every line break turned into one '\n'. A CR LF split over two takes
    // stays one break.
    std::u16string take(std::u16string_view text, size_t from);
    // The same as take for the blocks and positions, for a view that keeps no text of its own.
    void advance(std::u16string_view text, size_t from);

    // Model units taken so far, and the document's length without its final block end.
    size_t modelLength() const { return modelLength_; }
    size_t documentLength() const { return docLength_; }
    size_t blockCount() const { return modelStart_.size(); }
    // Model position of a block's first character.
    size_t blockStart(size_t block) const { return modelStart_[block]; }
    // Characters of a block, without its break: the document's block text is the model's
    // text from blockStart for this many units, every break already left out.
    size_t blockLength(size_t block) const;
    // The block holding a model position; a line break belongs to the block it ends.
    size_t blockAt(size_t modelPos) const;
    // Document position of a model position; the LF of a CR LF maps to the next block's start.
    size_t toDocument(size_t modelPos) const;
    // Model position of a document position; a block's end maps to its line break, or for a
    // cut line to where the next block goes on.
    size_t toModel(size_t docPos) const;
    // The model text between two document positions as plain text, each line break one LF
    // and the cuts of long lines left out.
    std::u16string plainText(std::u16string_view model, size_t docFrom, size_t docTo) const;

private:
    // Takes text as take() does; writes the document text at out when Write is set.
    template <bool Write> size_t scan(std::u16string_view text, size_t from, char16_t* out);

    std::vector<size_t> modelStart_;
    std::vector<size_t> docStart_;
    size_t modelLength_ = 0;
    size_t docLength_ = 0;
    size_t blockLength_ = 0; // units in the last block so far
    bool lastWasCr_ = false;
};

} // namespace telvira
