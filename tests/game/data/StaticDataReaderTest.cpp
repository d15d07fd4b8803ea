/*
 * Checks how the table reader turns resource text into lines. Line splitting, the path built from
 * a file name, the MD5 digest and the UTF-8 check are called directly. ReadFile runs against the
 * "format" fixtures and against a text held in memory: a file that cannot be read gives no value,
 * an empty one gives an empty list. The log messages for these outcomes are checked too.
 */
#include "game/data/StaticDataReader.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Common::Data::StaticDataReader;
using Lines = std::vector<std::string>;

TEST(StaticDataReaderTest, SplitsLinesAtEveryKindOfLineEnd) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // A line end closes a line and does not open a new one at the end of the text. In "a\n\nb\n\n"
    // the last two ends close "b" and then an empty line, which gives four lines and not five.
    // "\r\n" is one end, so "a\n\r\nb" has two ends with one empty line between them.
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"only", {"only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StaticDataReader::SplitLines(c.text), c.lines);
    }
}

TEST(StaticDataReaderTest, FixtureFilesGiveTheirLines) {
    struct Case {
        const char* file;
        std::optional<Lines> lines;
    };
    const Case cases[] = {
        {"Bom.csv", Lines{"1,a", "2,b"}},  // the byte order mark is not part of the first cell
        {"Crlf.csv", Lines{"h1", "h2", "1,a", "", "2,b"}},
        {"Cr.csv", Lines{"h1", "h2", "1,a", "2,b"}},
        {"Trailing.csv", Lines{"h1", "h2", "1,a", "2,b", ""}},
        {"Empty.csv", Lines{}},
        {"NotUtf8.csv", std::nullopt},
        {"Missing.csv", std::nullopt},
    };
    TestData::FixtureRoot root("format");
    const StaticDataReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(reader.ReadFile(c.file), c.lines);
    }
}

TEST(StaticDataReaderTest, LogsWhatItReadsAndWhatItCannot) {
    struct Case {
        const char* file;
        std::string message;
        Engine::LogLevel level;
    };
    const Case cases[] = {
        {"Crlf.csv", "[STATICDATA] Load file: Config/Crlf", Engine::LogLevel::Info},
        {"Empty.csv", "StaticDataReader: file Config/Empty is empty!!!", Engine::LogLevel::Error},
        {"Missing.csv", "StaticDataReader: file Config/Missing not found or file format is not UTF-8!!!",
         Engine::LogLevel::Error},
        {"NotUtf8.csv", "StaticDataReader: file Config/NotUtf8 not found or file format is not UTF-8!!!",
         Engine::LogLevel::Error},
    };
    TestData::FixtureRoot root("format");
    const StaticDataReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture per case, so that a message from an earlier file cannot satisfy this
        // check.
        TestSupport::LogCapture log;
        reader.ReadFile(c.file);
        EXPECT_TRUE(log.Contains(c.message, c.level)) << log.Joined();
    }
}

TEST(StaticDataReaderTest, ResourcePathDropsEveryCsv) {
    EXPECT_EQ(StaticDataReader::ResourcePath("GameConfig.csv"), "Config/GameConfig");
    EXPECT_EQ(StaticDataReader::ResourcePath("Level/LevelPocket_3.csv"), "Config/Level/LevelPocket_3");
    EXPECT_EQ(StaticDataReader::ResourcePath("a.csv.csv"), "Config/a");
    EXPECT_EQ(StaticDataReader::ResourcePath("Plain"), "Config/Plain");
}

TEST(StaticDataReaderTest, Md5IsLowercaseHexOfTheBytes) {
    // RFC 1321 test suite.
    EXPECT_EQ(StaticDataReader::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(StaticDataReader::GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(StaticDataReader::GetMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(StaticDataReader::GetMD5("\xc3\xa9"), StaticDataReader::GetMD5(std::string("\xc3\xa9")));
    // No text has no digest, unlike the empty text, which has one.
    EXPECT_EQ(StaticDataReader::GetMD5(std::nullopt), std::nullopt);
}

TEST(StaticDataReaderTest, ReadWithDigestDigestsTheWholeText) {
    TestData::MemoryTables tables;
    tables.Texts["Config/T"] = "h\n1,a\n";
    const StaticDataReader reader = tables.Reader();
    std::optional<std::string> md5 = "stale";
    EXPECT_EQ(reader.ReadFile("T.csv", md5), (Lines{"h", "1,a"}));
    // The digest covers the raw text with its line ends, which the returned lines no longer hold.
    EXPECT_EQ(md5, StaticDataReader::GetMD5("h\n1,a\n"));
    // md5 still holds the digest of the first read here, so the failed read has to clear it.
    EXPECT_EQ(reader.ReadFile("Nothing.csv", md5), std::nullopt);
    EXPECT_EQ(md5, std::nullopt);
}

TEST(StaticDataReaderTest, Utf8Check) {
    EXPECT_TRUE(StaticDataReader::IsUtf8("plain, \xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xb1"));
    // In order: a byte UTF-8 does not use, a lead byte with nothing after it, an overlong zero,
    // the surrogate U+D800, U+110000 past the last code point, and a three-byte character cut
    // after two bytes.
    for (const char* bad : {"\xff", "\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe4\xb8"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StaticDataReader::IsUtf8(bad));
    }
}

}  // namespace
