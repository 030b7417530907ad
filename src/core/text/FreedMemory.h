// SPDX-License-Identifier: GPL-3.0-or-later
// Handing memory freed by a large text back to the system.
#pragma once

#include <cstddef>

namespace telvira {

// Texts of at least this many units are large enough to be worth it.
inline constexpr size_t kLargeTextUnits = size_t(1) << 20;

// A text's many small lines, once freed, would otherwise stay with the allocator and count in
// the process's memory for as long as it runs. Costs about a millisecond; call it only after a
// large text has been dropped. Does nothing while freed memory is kept (below).
void returnFreedMemory();

// For a program that ends when its one search does: the memory freed between two files is
// kept for the next one rather than handed back at once and taken again page by page; a large
// file's blocks too.
void keepFreedMemoryBetweenFiles();

// The same while it lives, for one search of a program that goes on: what is left over at its
// end goes back then, unless the program keeps freed memory anyway.
class FreedMemoryKept {
public:
    // Without largeBlocksToo, the text of a file over 8 MiB still goes back when freed, and so
    // does what is freed at the top of the heap: a window that holds such a chapter several
    // times over would otherwise keep its freed copies, and the blocks its hits outgrew, too.
    explicit FreedMemoryKept(bool largeBlocksToo = true);
    ~FreedMemoryKept();
    FreedMemoryKept(const FreedMemoryKept&) = delete;
    FreedMemoryKept& operator=(const FreedMemoryKept&) = delete;

private:
    bool wasKept_;
};

} // namespace telvira
