#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace Engine {

/// Runs fixed logic frames at real speed whatever the display does. Each drawn frame asks
/// how many logic frames real time calls for (at most `maxCatchUp`: after a stall the game
/// slows down instead of spiralling), draws once between the last two of them by `Alpha`,
/// and sleeps out the frame when no blocking present paces the loop.
class FramePacer {
public:
    using Clock = std::function<double()>;          ///< monotonic seconds
    using Sleeper = std::function<void(double)>;    ///< sleeps about this many seconds
    static constexpr double DefaultStep = 1.0 / 60.0;
    static constexpr int DefaultMaxCatchUp = 5;
    /// Presents that return this many times in a row faster than half a refresh do not wait
    /// for the display, whatever the swap interval said.
    static constexpr int EarlyPresentsBeforeSleeping = 30;

    FramePacer(Clock clock, Sleeper sleeper, double step = DefaultStep, int maxCatchUp = DefaultMaxCatchUp);
    /// On the steady clock, sleeping the thread.
    static FramePacer RealTime(double step = DefaultStep, int maxCatchUp = DefaultMaxCatchUp);

    /// How the window presents: with `vsync` a present waits for the display's refresh;
    /// `refreshHz` is 0 when unknown.
    void SetDisplay(bool vsync, double refreshHz);
    /// Whether the pacer sleeps between frames (no vsync, or a present that does not wait).
    bool Sleeps() const { return !m_Vsync; }

    /// At the start of a drawn frame: how many logic frames to run now, 0..maxCatchUp.
    /// The first call runs one at once, so the first drawing shows a frame that ran.
    int BeginFrame();
    /// How far real time is past the newest logic frame, in steps: [0, 1).
    float Alpha() const;
    /// After the present: sleeps until the next frame is due when nothing else waits.
    void EndFrame();

    double Step() const { return m_Step; }
    std::int64_t LogicFrames() const { return m_LogicFrames; }
    /// Game time since the first logic frame.
    double GameSeconds() const { return static_cast<double>(std::max<std::int64_t>(0, m_LogicFrames - 1)) * m_Step; }
    std::int64_t DrawnFrames() const { return m_DrawnFrames; }
    /// Real time the catch-up cap let go by without logic frames.
    double DroppedSeconds() const { return m_Dropped; }

private:
    double DrawInterval() const;

    Clock m_Clock;
    Sleeper m_Sleeper;
    double m_Step;
    int m_MaxCatchUp;
    bool m_Vsync = false;
    double m_RefreshHz = 0;
    bool m_Started = false;
    double m_Last = 0;        ///< clock at the last BeginFrame
    double m_Accumulator = 0; ///< real time not yet run as logic frames (a little below 0: owed)
    double m_Dropped = 0;
    int m_EarlyPresents = 0;
    std::int64_t m_LogicFrames = 0;
    std::int64_t m_DrawnFrames = 0;
};

}  // namespace Engine
