#include "engine/web/PersistSchedule.h"

#include <gtest/gtest.h>

using Engine::PersistSchedule;

// One copy at a time; writes during a copy get a copy after it, so the newest content is
// always the last copied; a refused copy is tried again.
TEST(PersistSchedule, CopiesEveryWriteOnceAndTheNewestLast) {
    PersistSchedule s;
    EXPECT_FALSE(s.ShouldStart(0)) << "nothing written";
    EXPECT_TRUE(s.ShouldStart(1));
    EXPECT_FALSE(s.ShouldStart(2)) << "one copy at a time";
    EXPECT_TRUE(s.Due(2));
    s.Finished(true);
    EXPECT_TRUE(s.ShouldStart(2)) << "the write made during the copy";
    s.Finished(true);
    EXPECT_FALSE(s.ShouldStart(2));
    EXPECT_FALSE(s.Due(2));
    EXPECT_EQ(s.Copies(), 2u);

    s.Request();
    EXPECT_TRUE(s.ShouldStart(2)) << "asked for when the page is hidden";
    s.Finished(false);
    EXPECT_TRUE(s.LastFailed());
    EXPECT_TRUE(s.Due(2)) << "a refused copy is still owed";
    EXPECT_TRUE(s.ShouldStart(2));
    s.Finished(true);
    EXPECT_FALSE(s.LastFailed());
    EXPECT_FALSE(s.Due(2));
    EXPECT_EQ(s.Copies(), 3u);
}
