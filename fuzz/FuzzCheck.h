#pragma once

#include <cstdlib>

namespace Fuzz {

/// A broken promise of the code under test: abort, so libFuzzer keeps the input that did it.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace Fuzz
