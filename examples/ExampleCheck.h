#pragma once

// What every example does with its results: prints each one, and counts those that differ
// from what the documentation promises, so the example's test fails on a mismatch.

#include <cstdio>
#include <sstream>
#include <string>

namespace Examples {

inline int& Mismatches() {
    static int count = 0;
    return count;
}

/// Prints "what: got" and counts a mismatch when `got` is not `expected`.
template <typename T, typename U>
void Expect(const char* what, const T& got, const U& expected) {
    std::ostringstream text;
    text << std::boolalpha << got;
    if (got == expected) {
        std::printf("%s: %s\n", what, text.str().c_str());
        return;
    }
    std::ostringstream want;
    want << std::boolalpha << expected;
    std::printf("MISMATCH %s: %s, expected %s\n", what, text.str().c_str(), want.str().c_str());
    ++Mismatches();
}

/// The example's exit code: 0 when everything matched.
inline int Result() {
    if (Mismatches() == 0) std::printf("example passed\n");
    return Mismatches() == 0 ? 0 : 1;
}

}  // namespace Examples
