/*
 * Writes solution rows to a scratch CSV file and reads them back, then gives the reader broken
 * files and checks what it says about each. The tests share one path per process, so each removes
 * the file when it is done.
 */
#include "tools/SolutionFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Tools::SolutionFile;

namespace {

fs::path Scratch() { return fs::temp_directory_path() / ("tumblepot_solutions_" + std::to_string(::getpid()) + ".csv"); }

TEST(SolutionFile, WrittenRowsReadBackExactly) {
    const std::vector<SolutionFile::Row> rows = {{1, {{90.0f, 0}}, 3}, {13, {{114.5f, 0}, {0.75f, 45}}, 2}};
    std::string error;
    ASSERT_TRUE(SolutionFile::Write(Scratch(), rows, error)) << error;
    const auto read = SolutionFile::Read(Scratch(), error);
    // Removed before the checks on the result, so a failed read leaves no file behind.
    fs::remove(Scratch());
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((*read)[i].Level, rows[i].Level);
        EXPECT_EQ((*read)[i].Stars, rows[i].Stars);
        ASSERT_EQ((*read)[i].Launches.size(), rows[i].Launches.size());
        for (std::size_t k = 0; k < rows[i].Launches.size(); ++k) {
            EXPECT_EQ((*read)[i].Launches[k].AngleDeg, rows[i].Launches[k].AngleDeg);
            EXPECT_EQ((*read)[i].Launches[k].DelayFrames, rows[i].Launches[k].DelayFrames);
        }
    }
}

TEST(SolutionFile, ABrokenRowNamesTheFileAndLine) {
    const struct {
        const char* Text;
        const char* Says;
    } cases[] = {
        {"level,plan\n", ":1: the first line"},
        {"level,launches,stars\n1,90,3\n0,90,3\n", ":3: \"0\" is not a level number"},
        {"level,launches,stars\n2,90+x,3\n", ":2: \"90+x\" is not a launch"},
        {"level,launches,stars\n2,,3\n", ":2: level 2 has no launches"},
        {"level,launches,stars\n2,90,4\n", ":2: \"4\" is not a star count"},
        {"level,launches,stars\n2,90\n", ":2: a row has three cells"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read. Opening it also drops the previous case's text.
        std::ofstream(Scratch()) << c.Text;
        std::string error;
        EXPECT_FALSE(SolutionFile::Read(Scratch(), error)) << c.Text;
        EXPECT_NE(error.find(Scratch().string() + c.Says), std::string::npos) << error;
    }
    fs::remove(Scratch());
    std::string error;
    // The file is gone by now, which makes this the case of a missing file.
    EXPECT_FALSE(SolutionFile::Read(Scratch(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
