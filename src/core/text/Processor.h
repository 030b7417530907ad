// The vector instructions this processor has beyond the build's baseline, asked once.
#pragma once

namespace telvira {

enum class Extension { Ssse3, Avx2 };

// False on other processors and compilers: the callers then take their baseline path.
bool processorHas(Extension e);

// The 32 marks of an AVX2 register of bytes (bit k for byte k) after a step that swapped the
// register's middle quarters, as packing two registers or the permute 0xD8 does: in the bytes'
// own order again.
inline unsigned middleQuartersBack(unsigned marks) {
    return (marks & 0xFF0000FFu) | (marks & 0x0000FF00u) << 8 | (marks & 0x00FF0000u) >> 8;
}

} // namespace telvira
