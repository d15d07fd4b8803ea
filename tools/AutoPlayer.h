#pragma once

#include "tools/Launch.h"
#include "tools/PlayOutcome.h"

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Runtime;
}
class BallLauncherController;

namespace Tools {

/// A bot that plays levels through the pointer input a player gives: taps the enter
/// button, presses and releases on the table for each launch of a level's plan, reads the
/// result view and taps on to the next level. Call Step before every frame.
class AutoPlayer {
public:
    struct Entry {
        uint32_t Level = 0;
        Plan Launches;
    };

    explicit AutoPlayer(std::vector<Entry> entries) : m_Entries(std::move(entries)) {}

    /// Plays on as a player would when a plan falls short (it should not: a level plays the
    /// same in every session): once a plan is spent with launches left, its shots are tried
    /// again, and a failed level is replayed up to `retries` times before the bot gives up.
    void KeepTrying(int retries) { m_Retries = retries; m_KeepTrying = true; }

    /// Sends this frame's pointer events and records what it sees.
    void Step(Engine::Runtime& runtime);

    /// Every entry reached its result (or ran out of launches to make).
    bool Finished() const { return m_Index >= m_Entries.size(); }
    /// The entry being played, or null when finished.
    const Entry* Current() const { return Finished() ? nullptr : &m_Entries[m_Index]; }
    /// One outcome per entry played so far; the last one is filled in as play goes on.
    const std::vector<PlayOutcome>& Outcomes() const { return m_Outcomes; }
    /// All launches of the current entry are made and its last turn is over.
    bool PlanSpent() const { return m_PlanSpent; }

    /// Stops at the first frame a ball is ready with the plan spent, instead of ending the
    /// play: Parked() turns true, mid-Step, and the game must not tick until Resume.
    void ParkWhenSpent(bool park) { m_Park = park; }
    bool Parked() const { return m_Parked; }
    /// Goes on with `launches` (the current entry's launches and more): finishes the Step
    /// that parked as a bot given them from the start would have, so the play is the same.
    void Resume(Engine::Runtime& runtime, Plan launches);

    /// The screen point a press aims through for `angleDeg`, from the launcher ball at `ball`.
    static Engine::Vec2 AimPoint(Engine::Vec3 ball, float angleDeg);

private:
    void StepEnter(Engine::Runtime& runtime);
    void StepPlay(Engine::Runtime& runtime);
    void StepResult(Engine::Runtime& runtime);
    /// The ball is ready: the next launch, or the end of the plan.
    void StepReady(Engine::Runtime& runtime, BallLauncherController& launcher);
    void Track();
    PlayOutcome& Out();

    std::vector<Entry> m_Entries;
    std::vector<PlayOutcome> m_Outcomes;
    std::size_t m_Index = 0;
    std::size_t m_NextLaunch = 0;
    int m_Phase = 0;       ///< 1 enter view, 2 play, 3 result view
    int m_SeenFrames = 0;  ///< frames the current view or waiting ball has been seen
    bool m_Pressed = false;
    bool m_KeepTrying = false;
    int m_Retries = 0;
    int m_Failures = 0;  ///< failed results of the current entry
    bool m_PlanSpent = false;
    bool m_Park = false;
    bool m_Parked = false;
    Engine::Vec2 m_PressAt;
};

}  // namespace Tools
