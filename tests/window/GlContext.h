#pragma once

#include "engine/desktop/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace WindowTest {

/// One small window with a current GL 3.3 context for all the tests (opening one costs about
/// a second under Xvfb), or null without a display: a skip, or a failure when TP_REQUIRE_GL is
/// set, as the Xvfb run sets it.
inline Engine::DesktopWindow* OpenGl() {
    static std::string error;
    static const std::unique_ptr<Engine::DesktopWindow> window = [] {
        auto w = std::make_unique<Engine::DesktopWindow>();
        return w->Open("tumblepot window tests", {64, 64}, error) ? std::move(w) : nullptr;
    }();
    if (!window && std::getenv("TP_REQUIRE_GL")) ADD_FAILURE() << "no GL context: " << error;
    return window.get();
}

}  // namespace WindowTest

#define TP_NEED_GL(window)                                   \
    Engine::DesktopWindow* window = WindowTest::OpenGl();    \
    if (!window) GTEST_SKIP() << "no display for a GL context"
