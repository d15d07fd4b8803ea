/*
 * Tests opening an address through the desktop's handler program without starting anything. A
 * recorder takes the place of the function that launches programs, so each test sees the exact
 * argument vector, or sees that no launch was tried. Refused addresses and failed launches are
 * both expected to leave a warning.
 */
#include "framework/platform/DesktopHandler.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

/// Records what would be started instead of starting it.
struct RecordedRuns {
    std::vector<std::vector<std::string>> Runs;
    bool Starts = true;
    // Installing the recorder returns the runner it replaces. This member is declared last so that
    // Runs and Starts are ready before the runner can be called. The lambda holds this object's
    // address, so the object must stay in place while installed.
    Vesk::DesktopHandler::Runner Previous = Vesk::DesktopHandler::SetRunner(
        [this](const std::vector<std::string>& argv, std::string& error) {
            Runs.push_back(argv);
            if (!Starts) error = "xdg-open does not start: No such file or directory";
            return Starts;
        });
    ~RecordedRuns() { Vesk::DesktopHandler::SetRunner(std::move(Previous)); }
};

TEST(DesktopHandler, OpensOnlyTheCallersSchemesWithAnArgumentVector) {
    struct Case {
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c&d=e", true},
        {"HTTP://example.org/", true},                  // schemes compare without case
        {"https://example.org/$(reboot);`id`|x", true},  // no shell: passed as one argument
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},  // not one of this caller's schemes
        {"--help", false},        // no scheme: never taken for an option of the handler
        {"https://exa mple.org/", false},
        {"https://example.org/\nsecond", false},
        {"", false},
        {":nothing", false},
        {"1http://x", false},
        {"https://" + std::string(Vesk::DesktopHandler::MaxAddressLength, 'a'), false},
    };
    for (const Case& c : cases) {
        // Created per case, so Runs holds the launches of this address alone.
        RecordedRuns runs;
        TestSupport::LogCapture log;
        EXPECT_EQ(Vesk::DesktopHandler::Open(c.address, {"http", "https"}), c.opened) << c.address;
        if (c.opened) {
            ASSERT_EQ(runs.Runs.size(), 1u) << c.address;
            EXPECT_EQ(runs.Runs[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(runs.Runs.empty()) << c.address;
            EXPECT_TRUE(log.Contains("not opening", Engine::LogLevel::Warning)) << c.address;
        }
    }
}

TEST(DesktopHandler, AHandlerThatDoesNotStartIsAFailure) {
    RecordedRuns runs;
    // The scheme is allowed, so the runner is reached and reports the error, which has to appear
    // in the warning.
    runs.Starts = false;
    TestSupport::LogCapture log;
    EXPECT_FALSE(Vesk::DesktopHandler::Open("mailto:someone@example.org", {"mailto"}));
    EXPECT_TRUE(log.Contains("does not start", Engine::LogLevel::Warning));
    EXPECT_EQ(Vesk::DesktopHandler::Check("market://details?id=a.b", {"market"}), "");
}

}  // namespace
