// The vector instructions this processor has beyond the build's baseline, asked once.
#pragma once

namespace telvira {

enum class Extension { Ssse3, Avx2 };

// False on other processors and compilers: the callers then take their baseline path.
bool processorHas(Extension e);

} // namespace telvira
