// SPDX-License-Identifier: GPL-3.0-or-later
// The reading pane's model: the canonical text (CR LF line breaks), selection and coloured spans.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/form/Observers.h"
#include "core/text/SharedReader.h"

namespace telvira {

// Twelve bytes: a search colours hundreds of thousands. No pane text reaches 2^32 units (its
// files are capped far below), and a span beyond that is not taken.
struct ColourSpan {
    uint32_t start;
    uint32_t length;
    uint32_t colour; // red in the low byte, blue in the third: 255 is red
};

struct PaneChange {
    enum class Kind { Replaced, Appended, Coloured };
    Kind kind;
    size_t from;   // Appended: where the addition starts; Coloured: the span's start
    size_t length; // Appended: the addition's length; Coloured: the span's length
};

class ReadingPane {
public:
    static constexpr uint32_t kRed = 255;

    const std::u16string& text() const { return text_; }
    // Replaces everything shown; the whole text then has the plain colour.
    void setText(std::u16string text);
    // Same meaning as setting the text to the text read back plus the addition (colouring is
    // removed), at the cost of the addition only.
    void append(std::u16string_view addition);
    // Room for a text of this many units, so that appends up to it never move the text.
    void reserve(size_t units) { text_.reserve(units); }

    size_t selectionStart() const { return selectionStart_; }
    size_t selectionLength() const { return selectionLength_; }
    void setSelectionStart(size_t pos);
    void setSelectionLength(size_t len);
    // Colours the selected characters only.
    void setSelectionColour(uint32_t colour);

    // Shows the file's content as stored, every line in file order; on failure the pane is
    // left as it was and the result says why.
    OpenResult loadFile(const std::filesystem::path& path);
    // The same for a file named relative to an open folder.
    OpenResult loadFile(const OpenFolder& folder, const std::filesystem::path& name);

    const std::vector<ColourSpan>& spans() const { return spans_; }
    // Bumped when the text changes (not when it is coloured).
    uint64_t version() const { return version_; }

    Observers<const PaneChange&> changed;
    // The text about to be replaced, which a listener may take over (move out) rather than
    // keep a copy of it.
    Observers<std::u16string&> replacing;

private:
    // The file's lines joined by CR LF as the pane holds them; the name is relative to the
    // folder's descriptor (AT_FDCWD: the working folder).
    OpenResult show(int folder, const std::filesystem::path& name);
    std::u16string text_;
    // A search colours tens of thousands of spans one by one. Past a few thousand the list
    // takes room for a million at once: address space until written, where growing by
    // doubling would copy it into fresh pages again and again.
    static constexpr size_t kSpansBeforeRoom = 4096;
    static constexpr size_t kSpansRoom = size_t(1) << 20;
    std::vector<ColourSpan> spans_;
    size_t selectionStart_ = 0;
    size_t selectionLength_ = 0;
    uint64_t version_ = 0;
};

} // namespace telvira
