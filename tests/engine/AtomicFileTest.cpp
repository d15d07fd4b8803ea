/*
 * Exercises file writes and reads on real files below the system's temporary folder. Writes are
 * expected to create missing parent folders and to replace old content whole, text reads to return
 * an errno value with the text emptied, and byte reads to throw when the file is missing or
 * exceeds the caller's cap.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumblepot_atomic_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so the entry count starts
        // from nothing.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AtomicFileTest, WritesReplaceWholeFilesAndLeaveNoTempBehind) {
    const fs::path file = dir / "nested" / "model.data";
    // This text is longer than the next one, so writing in place without truncation would leave
    // "secondversion, longer".
    AtomicFile::Write(file, std::string_view("first version, longer"));
    AtomicFile::Write(file, std::string_view("second"));
    std::string text;
    ASSERT_EQ(AtomicFile::ReadText(file, text), 0);
    EXPECT_EQ(text, "second");
    EXPECT_EQ(AtomicFile::Read(file, 6), (std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "model.data");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFileTest, ReadsSayWhatIsWrong) {
    fs::create_directories(dir / "folder");
    std::string text = "stale";
    EXPECT_EQ(AtomicFile::ReadText(dir / "missing", text), ENOENT);
    EXPECT_EQ(text, "");
    EXPECT_EQ(AtomicFile::ReadText(dir / "folder", text), EISDIR);
    EXPECT_THROW(AtomicFile::Read(dir / "missing", 100), Engine::Error);

    AtomicFile::Write(dir / "big", std::string_view("0123456789"));
    // The cap is inclusive: ten bytes fail at 9 and pass at 10.
    EXPECT_THROW(AtomicFile::Read(dir / "big", 9), Engine::FormatError) << "over the cap";
    EXPECT_EQ(AtomicFile::Read(dir / "big", 10).size(), 10u);

    // A write into a place that cannot hold the file fails and names it.
    AtomicFile::Write(dir / "plain", std::string_view("x"));
    try {
        AtomicFile::Write(dir / "plain" / "under-a-file", std::string_view("y"));
        ADD_FAILURE() << "wrote under a file";
    } catch (const Engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("under-a-file"), std::string::npos) << e.what();
    }
}

}  // namespace
