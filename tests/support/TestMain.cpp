#include "engine/core/Log.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // A child a test started (TestSupport::StartChild) does its role and nothing else.
    if (const int child = TestSupport::RunChildRole(argc, argv); child >= 0) return child;
    testing::InitGoogleTest(&argc, argv);
    // Property tests draw from a fixed seed, so every run tries the same inputs; a caller's
    // RC_PARAMS still wins (to try other seeds by hand).
    setenv("RC_PARAMS", "seed=20240611 max_success=200", 0);
    // Failures are asserted through LogCapture; the console stays quiet.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    return RUN_ALL_TESTS();
}
