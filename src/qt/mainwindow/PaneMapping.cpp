// Model-to-document positions of the reading pane.
#include "qt/mainwindow/PaneMapping.h"

#include <algorithm>

namespace telvira {

namespace {

// Characters a text document turns into a block break when they are inserted; each is taken
// as one break, so document and model stay in step.
bool breaksBlock(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1';
}

} // namespace

void PaneMapping::reset() {
    modelStart_.assign(1, 0);
    docStart_.assign(1, 0);
    modelLength_ = 0;
    docLength_ = 0;
    lastWasCr_ = false;
}

std::u16string PaneMapping::take(std::u16string_view text, size_t from) {
    std::u16string out;
    if (from >= text.size())
        return out;
    out.reserve(text.size() - from);
    for (size_t i = from; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' && lastWasCr_) {
            // Second half of a CR LF: the break is in the document already.
            modelStart_.back() = i + 1;
            lastWasCr_ = false;
            continue;
        }
        lastWasCr_ = c == u'\r';
        if (breaksBlock(c)) {
            out.push_back(u'\n');
            modelStart_.push_back(i + 1);
            docStart_.push_back(docLength_ + out.size());
        } else {
            out.push_back(c);
        }
    }
    modelLength_ = text.size();
    docLength_ += out.size();
    return out;
}

size_t PaneMapping::blockAt(size_t modelPos) const {
    auto it = std::upper_bound(modelStart_.begin(), modelStart_.end(), modelPos);
    return static_cast<size_t>(it - modelStart_.begin()) - 1;
}

size_t PaneMapping::contentLength(size_t block) const {
    if (block + 1 < docStart_.size())
        return docStart_[block + 1] - docStart_[block] - 1;
    return docLength_ - docStart_[block];
}

size_t PaneMapping::toDocument(size_t modelPos) const {
    const size_t b = blockAt(modelPos);
    const size_t offset = modelPos - modelStart_[b];
    // Past the content lie the block's break (one document character) and, for a CR LF,
    // its LF, which already counts as the next block's start.
    const size_t limit = b + 1 < docStart_.size() ? contentLength(b) + 1 : contentLength(b);
    return docStart_[b] + std::min(offset, limit);
}

} // namespace telvira
