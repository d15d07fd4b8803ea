#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Property tests draw from a fixed seed, so every run tries the same inputs; a caller's
    // RC_PARAMS still wins (to try other seeds by hand).
    setenv("RC_PARAMS", "seed=20240611 max_success=200", 0);
    // Failures are asserted through LogCapture; the console stays quiet.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    return RUN_ALL_TESTS();
}
