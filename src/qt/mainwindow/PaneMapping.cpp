// SPDX-License-Identifier: GPL-3.0-or-later
// Model-to-document positions of the reading pane.
#include "qt/mainwindow/PaneMapping.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace telvira {

namespace {

// Characters a text document turns into a block break when they are inserted; each is taken
// as one break, so document and model stay in step.
bool breaksBlock(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2029' || c == u'\uFDD0' || c == u'\uFDD1';
}

// Where the first unit from `from` on that may need a look of its own lies (a CR, an LF, or
// anything from U+2029 up), no further than `end`: the run before it is plain text. A pane of
// hits is megabytes of such runs.
size_t plainRunEnd(const char16_t* text, size_t from, size_t end) {
    size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(0x0D), lf = _mm_set1_epi16(0x0A);
    const __m128i below = _mm_set1_epi16(0x2028);
    for (; i + 8 <= end; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i high = _mm_subs_epu16(v, below); // non-zero from U+2029 up
        const __m128i notHigh = _mm_cmpeq_epi16(high, _mm_setzero_si128());
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(breaks, _mm_andnot_si128(notHigh, _mm_set1_epi16(-1))));
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    for (; i < end; ++i)
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] >= 0x2029)
            return i;
    return end;
}

} // namespace

void PaneMapping::reset() {
    modelStart_.assign(1, 0);
    docStart_.assign(1, 0);
    modelLength_ = 0;
    docLength_ = 0;
    blockLength_ = 0;
    lastWasCr_ = false;
}

std::u16string PaneMapping::take(std::u16string_view text, size_t from) {
    std::u16string out;
    if (from >= text.size())
        return out;
    // Room for every unit and every cut, written through a pointer: a search's hits come to
    // megabytes, and a push per unit cost more than the document's own insertion.
    const size_t n = text.size() - from;
    out.resize(n + n / kLongBlock + 1);
    out.resize(scan<true>(text, from, out.data()));
    return out;
}

void PaneMapping::advance(std::u16string_view text, size_t from) {
    if (from < text.size())
        scan<false>(text, from, nullptr);
}

template <bool Write>
size_t PaneMapping::scan(std::u16string_view text, size_t from, char16_t* const begin) {
    size_t written = 0;
    const auto breakHere = [&](size_t next) {
        if constexpr (Write)
            begin[written] = u'\n';
        ++written;
        modelStart_.push_back(next);
        docStart_.push_back(docLength_ + written);
        blockLength_ = 0;
    };
    for (size_t i = from; i < text.size(); ++i) {
        // A plain run short of the long-block cut goes in at once.
        if (blockLength_ + 1 < kLongBlock) {
            const size_t end = std::min(text.size(), i + (kLongBlock - 1 - blockLength_));
            const size_t run = plainRunEnd(text.data(), i, end) - i;
            if (run > 0) {
                if constexpr (Write)
                    std::memcpy(begin + written, text.data() + i, run * sizeof(char16_t));
                written += run;
                blockLength_ += run;
                lastWasCr_ = false;
                i += run;
                if (i == text.size())
                    break;
            }
        }
        const char16_t c = text[i];
        if (c == u'\n' && lastWasCr_) {
            // Second half of a CR LF: the break is in the document already.
            modelStart_.back() = i + 1;
            lastWasCr_ = false;
            continue;
        }
        lastWasCr_ = c == u'\r';
        if (breaksBlock(c)) {
            breakHere(i + 1);
            continue;
        }
        if constexpr (Write)
            begin[written] = c;
        ++written;
        ++blockLength_;
        const bool isHighSurrogate = c >= 0xD800 && c <= 0xDBFF; // never cut a pair
        if (blockLength_ >= kLongBlock && !isHighSurrogate &&
            (c == u' ' || blockLength_ >= kLongBlock + kBlankWait))
            breakHere(i + 1);
    }
    modelLength_ = text.size();
    docLength_ += written;
    return written;
}

size_t PaneMapping::blockAt(size_t modelPos) const {
    auto it = std::upper_bound(modelStart_.begin(), modelStart_.end(), modelPos);
    return static_cast<size_t>(it - modelStart_.begin()) - 1;
}

size_t PaneMapping::blockLength(size_t block) const {
    if (block + 1 < docStart_.size())
        return docStart_[block + 1] - docStart_[block] - 1;
    return docLength_ - docStart_[block];
}

size_t PaneMapping::toDocument(size_t modelPos) const {
    const size_t b = blockAt(modelPos);
    const size_t offset = modelPos - modelStart_[b];
    // Past the content lie the block's break (one document character) and, for a CR LF,
    // its LF, which already counts as the next block's start.
    const size_t limit = b + 1 < docStart_.size() ? blockLength(b) + 1 : blockLength(b);
    return docStart_[b] + std::min(offset, limit);
}

size_t PaneMapping::toModel(size_t docPos) const {
    auto it = std::upper_bound(docStart_.begin(), docStart_.end(), docPos);
    const size_t b = static_cast<size_t>(it - docStart_.begin()) - 1;
    return modelStart_[b] + std::min(docPos - docStart_[b], blockLength(b));
}

std::u16string PaneMapping::plainText(std::u16string_view model, size_t docFrom,
                                      size_t docTo) const {
    const size_t from = std::min(toModel(docFrom), model.size());
    const size_t to = std::min(toModel(docTo), model.size());
    std::u16string out;
    if (from >= to)
        return out;
    out.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        const char16_t c = model[i];
        if (c == u'\r' && i + 1 < to && model[i + 1] == u'\n')
            ++i;
        out.push_back(breaksBlock(c) ? u'\n' : c);
    }
    return out;
}

} // namespace telvira
