#pragma once

#include "game/core/GameDebug.h"
#include "game/core/SingletonRegistry.h"

#include <gtest/gtest.h>

/// Base fixture for tests of code that uses game singletons: every test starts from fresh
/// instances and leaves none behind, and GameDebug is back to silent afterwards.
class FreshSingletons : public ::testing::Test {
protected:
    FreshSingletons() { SingletonRegistry::DestroyAllForTests(); }
    ~FreshSingletons() override {
        SingletonRegistry::DestroyAllForTests();
        Common::GameDebug::SetEnabled(false);
    }
};
