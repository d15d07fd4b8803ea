#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Failures are asserted through LogCapture; the console stays quiet.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Fatal);
    return RUN_ALL_TESTS();
}
