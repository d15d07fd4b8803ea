/*
 * Checks the queue that writes save files on a worker thread, first against a disk in memory and
 * finally against real files. Enqueue hands over a path, its bytes and an optional callback; a
 * newer request for a path takes the place of one still waiting, and Flush returns once the queue
 * is empty. Pause holds the worker so that a test can build up a known queue, after which Resume
 * and Flush let it land and the FakeDisk log shows the order.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"
#include "engine/core/SaveWriter.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

/// A disk in memory that remembers the order of its writes; paths in `failing` refuse them.
class FakeDisk {
public:
    // The returned function keeps a pointer to this disk, so the disk must outlive the writer. The
    // tests declare the disk before the writer, which destroys them in the right order.
    SaveWriter::WriteFunction Writer() {
        return [this](const fs::path& path, std::span<const std::uint8_t> bytes) {
            std::lock_guard lock(m_Mutex);
            // Thrown before anything is recorded, so a refused write shows up in neither the files
            // nor the log.
            if (m_Failing.count(path)) throw Error("cannot create " + path.string() + ": Read-only file system");
            const std::string text(bytes.begin(), bytes.end());
            m_Files[path] = text;
            m_Log.push_back(path.string() + "=" + text);
        };
    }
    void SetFailing(const fs::path& path, bool failing) {
        std::lock_guard lock(m_Mutex);
        if (failing) m_Failing.insert(path);
        else m_Failing.erase(path);
    }
    // Read after SaveWriter::Flush, which orders them after the worker's writes.
    const std::vector<std::string>& Log() const { return m_Log; }
    const std::map<fs::path, std::string>& Files() const { return m_Files; }

private:
    // Guards the members below, since writes come from the worker thread while a test may change
    // the failing paths.
    std::mutex m_Mutex;
    std::set<fs::path> m_Failing;
    std::map<fs::path, std::string> m_Files;
    std::vector<std::string> m_Log;
};

TEST(SaveWriter, WhatLandsIsTheRequestsInOrderLessTheSupersededAndEveryFilesNewest) {
    // Requests to a few files, with the worker held and let go at random points, so
    // requests meet in the queue in every pattern.
    std::mt19937 random(20240611u);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        FakeDisk disk;
        SaveWriter writer(disk.Writer());
        std::vector<std::string> requests;
        std::map<fs::path, std::string> newest;
        // Up to 40 requests share four paths, so paths repeat often. Pausing at about one in five
        // and resuming at about one in seven lets some requests pile up while others can land at
        // once.
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            if (random() % 5 == 0) writer.Pause();
            if (random() % 7 == 0) writer.Resume();
            const fs::path path = "/saves/file" + std::to_string(random() % 4);
            // The request's number is its content, which makes each log entry unique within the
            // round.
            const std::string text = std::to_string(i);
            writer.Enqueue(path, Bytes(text));
            requests.push_back(path.string() + "=" + text);
            newest[path] = text;
        }
        writer.Flush();
        EXPECT_EQ(writer.Pending(), 0u);
        EXPECT_EQ(disk.Files(), newest) << "each file holds its newest content";
        // Walks both lists once to prove that the log is a subsequence of the requests. With
        // requests a=0, b=1, a=2, a log of b=1, a=2 passes by skipping a=0, while a=2, b=1 runs
        // off the end.
        std::size_t at = 0;
        for (const std::string& landed : disk.Log()) {
            while (at < requests.size() && requests[at] != landed) ++at;
            ASSERT_LT(at, requests.size()) << landed << " landed out of request order";
            ++at;
        }
        EXPECT_EQ(writer.WrittenCount(), disk.Log().size());
    }
}

TEST(SaveWriter, AWaitingWriteIsReplacedByTheNewerOneAndBothAreToldItLanded) {
    FakeDisk disk;
    SaveWriter writer(disk.Writer());
    std::vector<std::string> told;
    auto tell = [&](std::string who) { return [&told, who](bool written) { told.push_back(who + (written ? "+" : "-")); }; };
    writer.Pause();
    writer.Enqueue("/a", Bytes("1"), tell("a1"));
    writer.Enqueue("/b", Bytes("1"), tell("b1"));
    writer.Enqueue("/a", Bytes("2"), tell("a2"));
    // Three requests but two waiting, because the second "/a" took over from the first.
    EXPECT_EQ(writer.Pending(), 2u);
    writer.Resume();
    writer.Flush();
    EXPECT_EQ(disk.Log(), (std::vector<std::string>{"/b=1", "/a=2"})) << "the newer write joins the back";
    // The superseded request is answered together with the one that replaced it, older first, and
    // hears true because newer content reached the disk.
    EXPECT_EQ(told, (std::vector<std::string>{"b1+", "a1+", "a2+"}));
}

TEST(SaveWriter, AFailedWriteIsLoggedKeptAndTheNextOneLands) {
    FakeDisk disk;
    SaveWriter writer(disk.Writer());
    disk.SetFailing("/saves/settings.json", true);
    // Starts as true, so the false checked below must come from the callback.
    bool landed = true;
    {
        TestSupport::LogCapture log;
        writer.Enqueue("/saves/settings.json", Bytes("1"), [&](bool written) { landed = written; });
        writer.Enqueue("/saves/other", Bytes("1"));
        writer.Flush();
        EXPECT_TRUE(log.Contains("/saves/settings.json", LogLevel::Error)) << log.Joined();
        EXPECT_TRUE(log.Contains("Read-only file system", LogLevel::Error)) << log.Joined();
    }
    EXPECT_FALSE(landed);
    ASSERT_TRUE(writer.LastError().has_value());
    EXPECT_EQ(writer.LastError()->Path, "/saves/settings.json");
    EXPECT_NE(writer.LastError()->Message.find("Read-only file system"), std::string::npos);
    EXPECT_EQ(writer.FailureCount(), 1u);
    EXPECT_EQ(disk.Files().count("/saves/other"), 1u) << "one failure does not stop the others";

    disk.SetFailing("/saves/settings.json", false);
    writer.Enqueue("/saves/settings.json", Bytes("2"), [&](bool written) { landed = written; });
    writer.Flush();
    EXPECT_TRUE(landed);
    EXPECT_EQ(disk.Files().at("/saves/settings.json"), "2");
    // The count is a running total; a later success does not lower it.
    EXPECT_EQ(writer.FailureCount(), 1u);
}

TEST(SaveWriter, NothingQueuedIsLostWhenTheWriterGoes) {
    FakeDisk disk;
    {
        SaveWriter writer(disk.Writer());
        writer.Pause();  // the worker writes nothing of its own accord
        // Each path gets ten requests, and the last one for path f carries the number 45 + f.
        // Leaving the scope while the worker is paused must still write them.
        for (int i = 0; i < 50; ++i) writer.Enqueue("/f" + std::to_string(i % 5), Bytes(std::to_string(i)));
    }
    ASSERT_EQ(disk.Files().size(), 5u);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(disk.Files().at("/f" + std::to_string(f)), std::to_string(45 + f));

    // A save asked for after the worker stopped is written on its caller.
    FakeDisk late;
    SaveWriter writer(late.Writer());
    writer.Shutdown();
    writer.Enqueue("/late", Bytes("x"));
    EXPECT_EQ(late.Files().at("/late"), "x");
}

TEST(SaveWriter, AWriteNowReplacesTheQueuedOlderOne) {
    FakeDisk disk;
    SaveWriter writer(disk.Writer());
    bool toldOlder = false;
    writer.Pause();
    writer.Enqueue("/m", Bytes("old"), [&](bool written) { toldOlder = written; });
    writer.Enqueue("/n", Bytes("1"));
    // Runs on the calling thread and takes the queued "/m" out, leaving "/n" for the worker.
    writer.WriteNow("/m", Bytes("new"));
    EXPECT_TRUE(toldOlder) << "its content was superseded by one that landed";
    EXPECT_EQ(disk.Log(), std::vector<std::string>{"/m=new"}) << "written on the caller, paused or not";
    writer.Resume();
    writer.Flush();
    EXPECT_EQ(disk.Files().at("/m"), "new") << "the older snapshot never lands after it";

    disk.SetFailing("/m", true);
    // With no queue in between, the failure reaches the caller as an exception.
    EXPECT_THROW(writer.WriteNow("/m", Bytes("again")), Error);
}

TEST(SaveWriter, RealFilesHoldTheirLatestContentAfterAFlush) {
    const fs::path dir = fs::temp_directory_path() / ("tumblepot_savewriter_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        SaveWriter writer;
        // The numbers 57, 58 and 59 are the last for files 0, 1 and 2, which is what the check
        // after the flush expects.
        for (int i = 0; i < 60; ++i)
            writer.Enqueue(dir / ("file" + std::to_string(i % 3)), Bytes("content " + std::to_string(i)));
        writer.Flush();
        for (int f = 0; f < 3; ++f) {
            std::string text;
            ASSERT_EQ(AtomicFile::ReadText(dir / ("file" + std::to_string(f)), text), 0);
            EXPECT_EQ(text, "content " + std::to_string(57 + f));
        }
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"file0", "file1", "file2"})) << "no temp file left";
    }
    fs::remove_all(dir);
}

}  // namespace
