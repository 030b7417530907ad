// SPDX-License-Identifier: GPL-3.0-or-later
// The model's coloured spans as either pane view draws and reports them, for one block.
#pragma once

#include <QColor>
#include <QList>
#include <QTextLayout>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/form/ReadingPane.h"

namespace telvira {

// A stretch of one colour in document positions; no colour where the text is plain.
struct PaneColourRun {
    int start = 0;
    int end = 0;
    std::optional<QColor> colour;
};

using SpanColour = std::function<QColor(uint32_t)>;

// The formats of the block that holds model positions [start, end), relative to its start.
// Spans are ordered by start; one that starts earlier reaches in by less than longestSpan.
QList<QTextLayout::FormatRange> spanFormats(const std::vector<ColourSpan>& spans,
                                            size_t longestSpan, size_t start, size_t end,
                                            const SpanColour& colour);

// The run around model position `at` of that block, whose document positions are
// [blockPosition, blockEnd): the block's plain stretch there when no span covers it.
PaneColourRun colourRunAround(const std::vector<ColourSpan>& spans, size_t longestSpan,
                              size_t start, size_t end, size_t at, int blockPosition, int blockEnd,
                              const SpanColour& colour);

// The first span starting at `to` or after it (forward), or the last one starting before
// `from`; null when there is none.
const ColourSpan* neighbourSpan(const std::vector<ColourSpan>& spans, size_t from, size_t to,
                                bool forward);

} // namespace telvira
