/*
 * Runs the game headless with a trace file and checks that file, which holds one JSON object per
 * logic frame. The fixture's Lines turns it into a vector, and the tests compare neighbouring
 * entries or collect their events into one sequence. The replay fixes the input, so the expected
 * events can be written out exactly.
 */
#include "app/PlayTrace.h"
#include "tests/app/play/AppRun.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

using Json = nlohmann::json;

namespace {

class Trace : public AppTest::AppRun {
protected:
    /// Every line of the trace file, each parsed as JSON (a line that does not parse fails).
    std::vector<Json> Lines(const std::string& path) {
        std::vector<Json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            // Parsing with exceptions off gives a discarded value for a bad line, so the remaining
            // lines are still read and reported.
            Json j = Json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "line " << out.size() + 1 << " is not JSON: " << line;
            out.push_back(std::move(j));
        }
        return out;
    }
};

}  // namespace

// Level 1, shot off the right wall into the hole, replayed headless.
TEST_F(Trace, AReplayOfLevelOneTellsEachFrameAndItsEventsInOrder) {
    AppOptions opt;
    opt.Replay = Shipped("level1_rebound.replay");
    opt.Trace = (m_Scratch / "trace.jsonl").string();
    opt.Frames = 400;
    ASSERT_EQ(Run(opt), 0);
    const std::vector<Json> lines = Lines(opt.Trace);
    ASSERT_EQ(lines.size(), 400u) << "one line per logic frame";

    std::vector<std::string> events;
    std::int64_t lastFrame = -1;
    bool aimed = false;
    for (const Json& line : lines) {
        ASSERT_GT(line.at("frame").get<std::int64_t>(), lastFrame);
        lastFrame = line.at("frame").get<std::int64_t>();
        // The time is that of the frame's end: frame 0 has 1/60 and frame 59 has 1.0.
        EXPECT_NEAR(line.at("time").get<double>(), static_cast<double>(lastFrame + 1) / 60.0, 1e-5);
        ASSERT_TRUE(line.at("state").is_string());
        ASSERT_TRUE(line.at("balls").is_array());
        if (line.contains("aim")) {
            aimed = true;
            EXPECT_GE(line["aim"].at("corners").size(), 2u);
            EXPECT_FALSE(line["aim"].at("dots").empty());
        }
        for (const Json& e : line.at("events")) {
            std::string what = e.at("type");
            if (what == "rebound") what += " " + e.at("collider").get<std::string>();
            events.push_back(what);
        }
    }
    EXPECT_TRUE(aimed) << "the aiming path while the player aims";
    EXPECT_EQ(events, (std::vector<std::string>{"launch", "rebound WallRight", "pot", "complete"}));
}

// Physics steps at 50 Hz and logic frames at 60 Hz: the physics position of a rolling ball
// stands still exactly in the frames without a step (one in six). A drawn, blended position
// would move in every frame.
TEST_F(Trace, BallPositionsAreThePhysicsPositions) {
    AppOptions opt;
    opt.Replay = Shipped("level1_rebound.replay");
    opt.Trace = (m_Scratch / "trace.jsonl").string();
    opt.Frames = 130;
    ASSERT_EQ(Run(opt), 0);
    const std::vector<Json> lines = Lines(opt.Trace);
    // Counts the physics steps done by a line's time. Frames 0 to 5 give 0, 1, 2, 3, 4, 5 and
    // frame 6 gives 5 again, so frame 6 has no step. The small addend keeps a time right on a
    // step, such as 0.1, from rounding down to the step before.
    auto steps = [](const Json& line) { return std::floor(line.at("time").get<double>() / 0.02 + 1e-6); };
    int still = 0, moved = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Json& a = lines[i - 1].at("balls");
        const Json& b = lines[i].at("balls");
        // A slow ball might keep its position even across a step, so those frames are left out.
        // The size checks come first because b[0] needs a ball.
        if (a.size() != 1 || b.size() != 1 || std::abs(b[0].at("vz").get<double>()) < 0.5) continue;
        const bool stepped = steps(lines[i]) != steps(lines[i - 1]);
        const bool same = a[0].at("x") == b[0].at("x") && a[0].at("z") == b[0].at("z");
        EXPECT_EQ(same, !stepped) << "frame " << lines[i].at("frame");
        (same ? still : moved) += 1;
    }
    // These floors keep the test from passing when the loop skipped nearly all frames.
    EXPECT_GT(moved, 20);
    EXPECT_GT(still, 4);
}

TEST_F(Trace, AFileThatCannotBeWrittenIsAUsageErrorNamingIt) {
    AppOptions opt;
    opt.Trace = (m_Scratch / "no" / "such" / "folder" / "trace.jsonl").string();
    opt.Frames = 5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(opt), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(opt.Trace), std::string::npos) << said;
}
