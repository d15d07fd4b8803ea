#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

/// Writes saved files on one background thread, so a frame never waits for the disk.
///
/// Each write is AtomicFile's crash-safe one. Writes land in the order they were asked for;
/// a request for a file whose older request still waits replaces that one and joins the back
/// of the queue, so what lands is the requests in request order less the superseded ones,
/// and each file's newest content always lands. A failed write is logged with the file and
/// the OS error and kept as LastError. Requests made from one thread keep their order.
/// The destructor writes everything queued, then joins the thread.
class SaveWriter {
public:
    /// Writes one file or throws; AtomicFile::Write unless a test gives another.
    using WriteFunction = std::function<void(const std::filesystem::path&, std::span<const std::uint8_t>)>;
    /// Told whether the content it was queued with (or newer content of its file) landed.
    /// Runs on the worker, so it must not wait for the writer.
    using Done = std::function<void(bool written)>;

    struct Failure {
        std::filesystem::path Path;
        std::string Message;  ///< names the file and the OS error
    };

    explicit SaveWriter(WriteFunction write = {});
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// The process-wide writer, made on first use. An object that saves from its destructor
    /// touches it first, so the writer is destroyed after it.
    static SaveWriter& Instance();

    /// Queues the write and returns at once; after Shutdown, writes before returning.
    void Enqueue(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done = {});
    /// Writes on the calling thread, dropping the file's queued older write (after the one in
    /// progress, if any); throws what the write threw.
    void WriteNow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Blocks until everything queued so far has landed or failed, pause or not.
    /// InvalidOperationError on the worker.
    void Flush();

    /// While paused the worker starts no write of its own accord; Flush, WriteNow and the
    /// destructor still write. For tests that need requests to meet in the queue.
    void Pause();
    void Resume();
    /// Writes what is queued and joins the worker; later requests are written on the caller.
    void Shutdown();

    std::optional<Failure> LastError() const;
    /// Writes that failed since the writer was made.
    std::uint64_t FailureCount() const;
    /// Requests waiting or being written.
    std::size_t Pending() const;
    /// Files written since the writer was made.
    std::uint64_t WrittenCount() const;

private:
    struct Job {
        std::filesystem::path Path;
        std::filesystem::path Key;  // the absolute path, which coalescing compares
        std::vector<std::uint8_t> Bytes;
        std::vector<Done> Callbacks;
        std::uint64_t Ticket = 0;
    };

    void WorkerLoop();
    /// Writes `job`, logs a failure, records it and tells the callbacks; called without the lock.
    std::optional<std::string> Run(const Job& job);
    /// Whether every job with a ticket up to `ticket` has landed; called with the lock.
    bool LandedThrough(std::uint64_t ticket) const;

    WriteFunction m_Write;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Landed;
    std::deque<Job> m_Queue;
    std::optional<std::filesystem::path> m_ActiveKey;
    std::uint64_t m_ActiveTicket = 0;
    std::uint64_t m_NextTicket = 0;
    std::uint64_t m_Written = 0;
    std::optional<Failure> m_LastError;
    std::uint64_t m_Failures = 0;
    int m_Flushing = 0;
    bool m_Paused = false;
    bool m_Stopping = false;
    bool m_WorkerGone = false;  // set by the worker as it leaves, or when it could not start
    std::mutex m_JoinMutex;
    std::thread m_Worker;
    std::thread::id m_WorkerId;  // kept apart from m_Worker, which Shutdown changes
};

}  // namespace Engine
