// SPDX-License-Identifier: GPL-3.0-or-later
// Coloured spans, for one block.
#include "qt/mainwindow/PaneSpans.h"

#include <algorithm>

namespace telvira {

namespace {

// Turns a list of coloured spans ordered by start into what one block needs: format ranges to
// draw, the uniform run around a position, and the nearest span before or after a selection. The
// first two begin with a binary search that steps back by longestSpan, since a span that starts
// earlier can still reach in, and then walk forward until spans start too late. longestSpan must
// be at least the length of the longest span in the list, or a long one is missed. No state is
// kept between calls.
std::vector<ColourSpan>::const_iterator firstReaching(const std::vector<ColourSpan>& spans,
                                                      size_t longestSpan, size_t position) {
    // Clamped because the unsigned subtraction would wrap: with longestSpan 10, position 25
    // searches from 15 and position 4 from 0.
    const size_t from = position > longestSpan ? position - longestSpan : 0;
    return std::lower_bound(spans.begin(), spans.end(), from,
                            [](const ColourSpan& s, size_t p) { return s.start < p; });
}

} // namespace

QList<QTextLayout::FormatRange> spanFormats(const std::vector<ColourSpan>& spans,
                                            size_t longestSpan, size_t start, size_t end,
                                            const SpanColour& colour) {
    QList<QTextLayout::FormatRange> ranges;
    for (auto it = firstReaching(spans, longestSpan, start); it != spans.end() && it->start < end;
         ++it) {
        const size_t a = std::max(size_t(it->start), start);
        const size_t b = std::min(size_t(it->start) + it->length, end);
        // The step back also finds spans that end before the block, and these leave nothing to
        // draw.
        if (a >= b)
            continue;
        QTextLayout::FormatRange range;
        // For a block at [100, 140), a span at 95 of length 10 becomes start 0, length 5.
        range.start = static_cast<int>(a - start);
        range.length = static_cast<int>(b - a);
        range.format.setForeground(colour(it->colour));
        ranges.append(range);
    }
    return ranges;
}

PaneColourRun colourRunAround(const std::vector<ColourSpan>& spans, size_t longestSpan,
                              size_t start, size_t end, size_t at, int blockPosition, int blockEnd,
                              const SpanColour& colour) {
    PaneColourRun run{blockPosition, blockEnd, std::nullopt};
    auto toDocument = [&](size_t m) {
        return blockPosition + static_cast<int>(std::clamp(m, start, end) - start);
    };
    auto it = firstReaching(spans, longestSpan, at);
    for (; it != spans.end() && it->start <= at; ++it) {
        const size_t spanEnd = size_t(it->start) + it->length;
        if (spanEnd <= at) {
            // This also trims a run that has a colour: with [0, 20) around position 10 and a later
            // [5, 8), the run starts at 8.
            run.start = std::max(run.start, toDocument(spanEnd));
            continue;
        }
        // Later spans are drawn over earlier ones.
        run = {toDocument(it->start), toDocument(spanEnd), colour(it->colour)};
    }
    // The loop stopped at the first span after `at`, which is where a plain stretch ends.
    if (!run.colour && it != spans.end() && it->start < end)
        run.end = toDocument(it->start);
    return run;
}

const ColourSpan* neighbourSpan(const std::vector<ColourSpan>& spans, size_t from, size_t to,
                                bool forward) {
    const auto byStart = [](const ColourSpan& s, size_t p) { return s.start < p; };
    if (forward) {
        const auto it = std::lower_bound(spans.begin(), spans.end(), to, byStart);
        return it != spans.end() ? &*it : nullptr;
    }
    // The search finds the first span at or after `from`, so the one before it starts strictly
    // earlier.
    const auto it = std::lower_bound(spans.begin(), spans.end(), from, byStart);
    return it != spans.begin() ? &*std::prev(it) : nullptr;
}

} // namespace telvira
