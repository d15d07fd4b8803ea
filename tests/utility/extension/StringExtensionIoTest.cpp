/*
 * Exercises the string helpers that leave plain UTF-16 text: HTML escaping, compression, byte
 * encodings, Base64, files and paths. Most cases go out to bytes and come back, then feed in
 * damaged or unrepresentable input to fix which exception or substitute character results. File
 * work happens inside a scratch directory, and those steps build on one another: write, read, then
 * delete.
 */
#include "utility/extension/StringExtension.h"

#include "tests/support/ScratchDir.h"
#include "utility/extension/Utf16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Orlo::Extension;
namespace SE = Orlo::Extension::StringExtension;
using std::u16string;

namespace {
// The helpers under test take UTF-16 paths, so the native path is converted here, with its bytes
// read as UTF-8.
u16string Utf16Path(const std::filesystem::path& path) { return Utf16::FromUtf8(path.string()); }

}  // namespace

TEST(StringExtension, HtmlEscapingWorksPerCodePoint) {
    struct Case { u16string value; bool all, replace; u16string expected; };
    // The flag all escapes each code point, and replace turns spaces into &nbsp; and CRLF or LF
    // into <br />. A lone carriage return is not a line break and becomes &#13;. The emoji is one
    // code point made of two units, so it gives the single reference 128512; without all it passes
    // through unchanged. An unpaired surrogate is escaped by its own number, 0xD800 = 55296. Text
    // holding only spaces gives an empty string when replace is off.
    const Case cases[] = {
        {u"<a>", false, false, u"&#60;a&#62;"},
        {u"   ", false, false, u""},
        {u"a&b \u00e9\u20ac\u00ff", false, false, u"a&#38;b &#233;&#8364;&#255;"},
        {u"caf\u00e9", false, false, u"caf&#233;"},
        {u"a b\r\nc\nd", false, true, u"a&nbsp;b<br />c<br />d"},
        {u"a\rb", false, true, u"a&#13;b"},
        {u"\U0001F600x", true, false, u"&#128512;&#120;"},
        {u"\U0001F600", false, false, u"\U0001F600"},
        {u"\xD800x", true, false, u"&#55296;&#120;"},
    };
    for (const Case& c : cases) EXPECT_EQ(SE::ToHtmlSafe(c.value, c.all, c.replace), c.expected);
}

TEST(StringExtension, CompressionRoundTripsAndRejectsBadInput) {
    for (const u16string& text : {u16string(u"hello hello"), u16string(u"\u4e2d\u6587 \U0001F600"), u16string()}) {
        EXPECT_EQ(SE::Decompress(SE::Compress(text)), text);
    }
    // An unpaired surrogate has no valid UTF-8 form, so it returns as the replacement character;
    // the round trip is exact only for well-formed text.
    EXPECT_EQ(SE::Decompress(SE::Compress(u"a\xD800")), u"a\uFFFD");

    const u16string big = SE::Compress(u16string(100000, u'a'));
    EXPECT_EQ(SE::Decompress(big).size(), 100000u);
    // The second argument caps the expanded size. Highly repetitive text compresses to very
    // little, so the length of the input says nothing about how much memory the output needs.
    EXPECT_THROW(SE::Decompress(big, 1000), Engine::FormatError);

    u16string truncated = SE::Compress(u"some text to cut short");
    // Latin-1 maps each byte to one character, so substr cuts exactly 12 bytes. Encoding them
    // again gives valid Base64, which leaves the shortened compressed data as the only cause of
    // failure.
    truncated = SE::EncodeBase64(SE::DecodeBase64(truncated, TextEncoding::Latin1()).substr(0, 12),
                                 TextEncoding::Latin1());
    // Each input fails at a different stage: the first is not Base64, the second decodes to the
    // plain word hello instead of compressed data, and the third ends too early.
    for (const u16string& bad : {u16string(u"not base64!"), u16string(u"aGVsbG8="), truncated}) {
        EXPECT_THROW(SE::Decompress(bad), Engine::FormatError);
    }
}

// Converters are kept per encoding and thread; a stateful encoding must start afresh on
// every call, whatever the call before it left behind.
TEST(StringExtension, KeptConvertersStartEveryCallAfresh) {
    const TextEncoding japanese("ISO-2022-JP");
    const std::vector<uint8_t> first = SE::GetBytes(u"\u65e5\u672c", japanese);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0x1B);  // begins by shifting into the two-byte set
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(SE::GetBytes(u"\u65e5\u672c", japanese), first) << round;
        EXPECT_EQ(japanese.GetString(first), u"\u65e5\u672c") << round;
        // Using another encoding between rounds checks that switching back to the kept Japanese
        // converter gives the same bytes.
        EXPECT_EQ(SE::GetBytes(u"x", TextEncoding::ASCII()), std::vector<uint8_t>{'x'});
    }
    // Four bytes are the three-byte escape sequence plus half of a two-byte character, so the
    // input ends both shifted and in the middle of a character.
    const std::vector<uint8_t> cutShort(first.begin(), first.begin() + 4);  // shifted, then cut
    (void)japanese.GetString(cutShort);
    EXPECT_EQ(japanese.GetString(first), u"\u65e5\u672c");
}

TEST(StringExtension, EncodingsAndBase64) {
    EXPECT_EQ(SE::GetBytes(u"\u00e9"), (std::vector<uint8_t>{0xC3, 0xA9}));
    EXPECT_EQ(SE::GetBytes(u"\u00e9", TextEncoding::Latin1()), (std::vector<uint8_t>{0xE9}));
    // Characters the target encoding lacks become a question mark instead of raising an error.
    EXPECT_EQ(SE::GetBytes(u"\u00e9", TextEncoding::ASCII()), (std::vector<uint8_t>{'?'}));
    EXPECT_EQ(SE::GetBytes(u"A", TextEncoding::Unicode()), (std::vector<uint8_t>{'A', 0}));
    // The text becomes ASCII bytes first and is then read as UTF-8, so the accent is already lost
    // in the first step.
    EXPECT_EQ(SE::Encode(u"caf\u00e9", TextEncoding::ASCII(), TextEncoding::UTF8()), u"caf?");
    EXPECT_EQ(SE::EncodeBase64(u"hello"), u"aGVsbG8=");
    // Line breaks inside Base64 are skipped, but missing padding or an equals sign in the middle
    // is rejected.
    EXPECT_EQ(SE::DecodeBase64(u"aGVs\nbG8="), u"hello");
    EXPECT_THROW(SE::DecodeBase64(u"aGVsbG8"), Engine::FormatError);
    EXPECT_THROW(SE::DecodeBase64(u"aG=sbG8="), Engine::FormatError);
    EXPECT_THROW(TextEncoding("no-such-encoding"), Engine::ArgumentError);
    EXPECT_EQ(TextEncoding("utf8"), TextEncoding::UTF8());

    auto stream = SE::ToStream(u"\u00e9");
    EXPECT_EQ(stream.str(), "\xC3\xA9");
}

TEST(StringExtension, FilesAndPaths) {
    const TestSupport::ScratchDir scratch("orlo_string_files");
    const std::filesystem::path& folder = scratch.Path();
    // The accented file name makes sure that paths outside ASCII survive the conversion.
    u16string file = SE::CombinePath(Utf16Path(folder), u"t\u00e9st.txt");
    EXPECT_EQ(SE::WriteAllText(u"one\r\ntwo\nthree\n", file), u"one\r\ntwo\nthree\n");
    EXPECT_TRUE(SE::ExistFile(file));
    EXPECT_FALSE(SE::ExistDirectory(file));
    EXPECT_EQ(SE::ReadAllText(file), u"one\r\ntwo\nthree\n");
    // CRLF and LF both end a line, and the final line break doesn't add an empty fourth entry.
    EXPECT_EQ(SE::ReadAllLines(file), (SE::Texts{u"one", u"two", u"three"}));
    // 5 + 4 + 6 = 15 bytes, so writing neither adds a byte order mark nor translates line endings.
    EXPECT_EQ(SE::ReadAllBytes(file).size(), 15u);

    {
        std::ofstream bom(folder / "bom16.txt", std::ios::binary);
        // The length is given explicitly because the data contains zero bytes: two for the byte
        // order mark and four for the text. The enclosing block closes the stream, so the data is
        // on disk before it is read.
        bom.write("\xFF\xFE" "h\0i\0", 6);
    }
    EXPECT_EQ(SE::ReadAllText(Utf16Path(folder / "bom16.txt")), u"hi");

    u16string sub = SE::CombinePaths(Utf16Path(folder), {u"a", u"b"});
    // Neither a nor a/b exists yet, so missing parents have to be created too.
    EXPECT_EQ(SE::CreateDirectory(sub), sub);
    EXPECT_TRUE(SE::ExistDirectory(sub));
    SE::DeleteDirectory(sub);
    EXPECT_FALSE(SE::ExistDirectory(sub));
    SE::DeleteFile(file);
    // Deleting a file that is already gone must pass silently, whereas reading it throws.
    SE::DeleteFile(file);
    EXPECT_FALSE(SE::ExistFile(file));
    EXPECT_THROW(SE::ReadAllText(file), std::filesystem::filesystem_error);
    // An absolute second part replaces the first, as with the / operator of std::filesystem::path.
    EXPECT_EQ(SE::CombinePath(u"a", u"/abs"), u"/abs");
}

TEST(StringExtensionIo, CombinePathSkipsEmptyParts) {
    struct Case {
        std::u16string path, next, combined;
    };
    // Joining with an empty part must not leave a trailing slash, which std::filesystem::path
    // would add for a followed by nothing. An existing slash is not doubled either.
    const Case cases[] = {
        {u"a", u"", u"a"}, {u"", u"b", u"b"}, {u"", u"", u""}, {u"a", u"b", u"a/b"}, {u"a/", u"b", u"a/b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SE::CombinePath(c.path, c.next), c.combined) << Orlo::Extension::Utf16::ToUtf8(c.path);
    EXPECT_EQ(SE::CombinePaths(u"a", {u"", u"b", u""}), u"a/b");
}
