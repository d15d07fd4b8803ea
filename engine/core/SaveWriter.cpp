#include "engine/core/SaveWriter.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace Engine {
namespace {

std::filesystem::path KeyOf(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

/// Saving is background work: the frame must win the CPU. A batch thread does not preempt
/// the thread that woke it, and a higher nice value gives it a smaller share under load.
void YieldToTheFrame() {
    sched_param param{};
    ::sched_setscheduler(0, SCHED_BATCH, &param);
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}

void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    AtomicFile::Write(path, bytes);
}

}  // namespace

SaveWriter::SaveWriter(WriteFunction write) : m_Write(write ? std::move(write) : WriteFunction(&WriteAtomically)) {
#if TUMBLEPOT_NO_THREADS
    // A build without threads (the browser) writes every save on its caller; the page then
    // copies the written files to persistent storage between frames.
    m_WorkerGone = true;
    return;
#endif
    try {
        m_Worker = std::thread([this] { WorkerLoop(); });
        m_WorkerId = m_Worker.get_id();
    } catch (const std::system_error& e) {
        // Without a thread every save is written on its caller: slower, never lost.
        Log::Errorf("SaveWriter: no worker thread ({}); saves are written at once", e.what());
        m_WorkerGone = true;
    }
}

SaveWriter::~SaveWriter() { Shutdown(); }

SaveWriter& SaveWriter::Instance() {
    // The log is made first so it outlives the writer, which may log while it drains.
    static const LogLevel touchLog = Log::ConsoleLevel();
    (void)touchLog;
    static SaveWriter writer;
    return writer;
}

void SaveWriter::Enqueue(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
    Job job{std::move(path), {}, std::move(bytes), {}, 0};
    job.Key = KeyOf(job.Path);
    {
        std::lock_guard lock(m_Mutex);
        if (!m_WorkerGone) {
            auto older = std::find_if(m_Queue.begin(), m_Queue.end(), [&](const Job& j) { return j.Key == job.Key; });
            if (older != m_Queue.end()) {
                job.Callbacks = std::move(older->Callbacks);
                m_Queue.erase(older);
            }
            if (done) job.Callbacks.push_back(std::move(done));
            job.Ticket = ++m_NextTicket;
            m_Queue.push_back(std::move(job));
            m_Wake.notify_one();
            return;
        }
    }
    if (done) job.Callbacks.push_back(std::move(done));
    Run(job);
}

void SaveWriter::WriteNow(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    Job job{path, KeyOf(path), {}, {}, 0};
    {
        std::unique_lock lock(m_Mutex);
        auto older = std::find_if(m_Queue.begin(), m_Queue.end(), [&](const Job& j) { return j.Key == job.Key; });
        if (older != m_Queue.end()) {
            job.Callbacks = std::move(older->Callbacks);
            m_Queue.erase(older);
            m_Landed.notify_all();
        }
        // The write in progress holds older content: it must not land after this one.
        m_Landed.wait(lock, [&] { return m_ActiveKey != job.Key; });
    }
    job.Bytes.assign(bytes.begin(), bytes.end());
    if (std::optional<std::string> error = Run(job)) throw Error(*error);
}

std::optional<std::string> SaveWriter::Run(const Job& job) {
    std::optional<std::string> error;
    try {
        m_Write(job.Path, job.Bytes);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (error) Log::Errorf("SaveWriter: cannot save {}: {}", job.Path.string(), *error);
    for (const Done& done : job.Callbacks) {
        try {
            done(!error);
        } catch (const std::exception& e) {
            Log::Errorf("SaveWriter: the callback of the save of {} threw: {}", job.Path.string(), e.what());
        }
    }
    std::lock_guard lock(m_Mutex);
    if (error) {
        m_LastError = Failure{job.Path, *error};
        ++m_Failures;
    } else {
        ++m_Written;
    }
    return error;
}

void SaveWriter::WorkerLoop() {
    YieldToTheFrame();
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [&] {
            return m_Stopping || (!m_Queue.empty() && (!m_Paused || m_Flushing > 0));
        });
        if (m_Queue.empty()) {
            // Stopping, and decided under the lock: a later Enqueue sees m_WorkerGone.
            m_WorkerGone = true;
            return;
        }
        Job job = std::move(m_Queue.front());
        m_Queue.pop_front();
        m_ActiveKey = job.Key;
        m_ActiveTicket = job.Ticket;
        lock.unlock();
        Run(job);
        lock.lock();
        m_ActiveKey.reset();
        m_Landed.notify_all();
    }
}

bool SaveWriter::LandedThrough(std::uint64_t ticket) const {
    // Tickets rise along the queue, so only its front and the write in progress can be older.
    return (m_Queue.empty() || m_Queue.front().Ticket > ticket) && (!m_ActiveKey || m_ActiveTicket > ticket);
}

void SaveWriter::Flush() {
    if (std::this_thread::get_id() == m_WorkerId)
        throw InvalidOperationError("SaveWriter::Flush on its own worker would wait for itself");
    std::unique_lock lock(m_Mutex);
    const std::uint64_t target = m_NextTicket;
    ++m_Flushing;
    m_Wake.notify_one();
    m_Landed.wait(lock, [&] { return LandedThrough(target); });
    --m_Flushing;
}

void SaveWriter::Pause() {
    std::lock_guard lock(m_Mutex);
    m_Paused = true;
}

void SaveWriter::Resume() {
    std::lock_guard lock(m_Mutex);
    m_Paused = false;
    m_Wake.notify_one();
}

void SaveWriter::Shutdown() {
    std::lock_guard join(m_JoinMutex);
    if (!m_Worker.joinable()) return;
    if (std::this_thread::get_id() == m_WorkerId)
        throw InvalidOperationError("SaveWriter::Shutdown on its own worker would wait for itself");
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Wake.notify_one();
    }
    m_Worker.join();
}

std::optional<SaveWriter::Failure> SaveWriter::LastError() const {
    std::lock_guard lock(m_Mutex);
    return m_LastError;
}

std::size_t SaveWriter::Pending() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size() + (m_ActiveKey ? 1 : 0);
}

std::uint64_t SaveWriter::FailureCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Failures;
}

std::uint64_t SaveWriter::WrittenCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Written;
}

}  // namespace Engine
