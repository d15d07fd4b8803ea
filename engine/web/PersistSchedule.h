#pragma once

#include <cstdint>

namespace Engine {

/// When the page copies its files to persistent storage. Saves land in the in-memory file
/// system at once (atomically, through AtomicFile); a copy then moves every changed file into
/// the browser's storage in one transaction, so storage holds either the old files or the
/// new ones, never a half-written file. Only one copy runs at a time: writes made while one
/// runs get another copy when it ends, so the newest content is always copied last.
class PersistSchedule {
public:
    /// Called between frames with the writer's count of files written so far; true when a
    /// copy should start now (the caller starts it and reports back with Finished).
    bool ShouldStart(std::uint64_t writtenCount);
    /// The running copy ended; `ok` false when the browser refused it (kept for LastFailed).
    void Finished(bool ok);
    /// A copy is wanted now whatever the count (the page is being hidden or closed).
    void Request() { m_Requested = true; }

    /// Whether files are waiting for a copy (written since the last one started, asked for,
    /// or left by a copy that failed).
    bool Due(std::uint64_t writtenCount) const { return writtenCount != m_Copied || m_Requested || m_LastFailed; }
    bool Running() const { return m_Running; }
    bool LastFailed() const { return m_LastFailed; }
    std::uint64_t Copies() const { return m_Copies; }

private:
    std::uint64_t m_Copied = 0;  // the written count the last started copy covers
    bool m_Running = false;
    bool m_Requested = false;
    bool m_LastFailed = false;
    std::uint64_t m_Copies = 0;
};

}  // namespace Engine
