/*
 * Exercises helpers for streams, file names, sockets and function composition against real
 * standard streams, a scratch folder and a local socket pair. Stream cases use a buffer that
 * delivers three bytes at a time, so that partial reads, a wrong length claim and a failed seek
 * can be provoked on demand. The file and socket cases are sequences: each step relies on the
 * state the one before it left on disk or in the connection.
 */
#include "engine/core/Error.h"
#include "tests/support/ScratchDir.h"
#include "utility/io/FileInfoExtension.h"
#include "utility/io/FuncExtension.h"
#include "utility/io/SocketExtension.h"
#include "utility/io/StreamExtension.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <sys/socket.h>
#include <unistd.h>

namespace IoExtensionTests {

using namespace Orlo::Extension;

/// A stream that claims more than it holds and hands out a few bytes per read, as pipes and
/// sockets do: a reader that trusts the claimed length decodes bytes that were never read.
class ShortReads : public std::streambuf {
public:
    explicit ShortReads(std::string data) : m_Data(std::move(data)) {}

protected:
    // The istream calls this when its current chunk is used up. The text "ten bytes!" therefore
    // arrives as chunks of 3, 3, 3 and 1 bytes, followed by end of file.
    int_type underflow() override {
        // Testing for the end first keeps n at one or more, so m_Chunk[0] below is a byte just
        // copied.
        if (m_Pos >= m_Data.size()) return traits_type::eof();
        const std::size_t n = std::min<std::size_t>(3, m_Data.size() - m_Pos);
        std::copy_n(m_Data.data() + m_Pos, n, m_Chunk);
        m_Pos += n;
        // Publishing the chunk as the get area lets the stream consume it; without this, the next
        // read would call underflow again and skip the bytes.
        setg(m_Chunk, m_Chunk, m_Chunk + n);
        // The conversion keeps a byte such as 0xFF distinct from the end-of-file value.
        return traits_type::to_int_type(m_Chunk[0]);
    }
    std::streamsize showmanyc() override { return 4096; }  // claims a full buffer

private:
    std::string m_Data;
    std::size_t m_Pos = 0;
    char m_Chunk[3] = {};
};

TEST(StreamExtension, ToTextDecodesExactlyTheBytesRead) {
    ShortReads buffer("ten bytes!");
    std::istream in(&buffer);
    EXPECT_EQ(StreamExtension::ToText(in), u"ten bytes!");
    // A second text after a longer one: nothing of the first leaks into the second.
    std::istringstream longer(std::string(5000, 'x'));
    EXPECT_EQ(StreamExtension::ToText(longer).size(), 5000u);
    std::istringstream shorter("ab");
    EXPECT_EQ(StreamExtension::ToText(shorter), u"ab");
    // An empty stream is valid input and gives empty text, while a stream already marked bad must
    // throw.
    std::istringstream empty("");
    EXPECT_EQ(StreamExtension::ToText(empty), u"");
    std::istringstream broken("x");
    broken.setstate(std::ios::badbit);
    EXPECT_THROW(StreamExtension::ToText(broken), Engine::InvalidOperationError);
}

TEST(StreamExtension, FixedReadsCopiesAndSeeks) {
    std::istringstream eight("12345678");
    // Eight bytes cannot fill a request for ten, so the answer is no value instead of a partial
    // buffer.
    EXPECT_EQ(StreamExtension::ReadFixedBuffersize(eight, 10), std::nullopt);
    std::istringstream more("1234567890abc");
    const auto ten = StreamExtension::ReadFixedBuffersize(more, 10);
    ASSERT_TRUE(ten);
    EXPECT_EQ(std::string(ten->begin(), ten->end()), "1234567890");
    // The fixed read left the position at 10; without the rewind the copy would deliver three
    // bytes, not 13.
    StreamExtension::SeekToBegin(more);
    std::ostringstream out;
    // Since 13 is not a multiple of 4, this also proves that the short last block is written and
    // counted.
    EXPECT_EQ(StreamExtension::CopyTo(more, out, 4), 13u);
    EXPECT_EQ(out.str(), "1234567890abc");
    EXPECT_THROW(StreamExtension::CopyTo(more, out, 0), Engine::ArgumentOutOfRangeError);
    ShortReads pipe("abc");
    // ShortReads overrides no seek function, and the base streambuf answers a seek with failure.
    std::istream unseekable(&pipe);
    EXPECT_THROW(StreamExtension::SeekToBegin(unseekable), Engine::InvalidOperationError);
}

TEST(FileInfoExtension, RenamesStayInTheFilesFolder) {
    TestSupport::ScratchDir dir("file-rename");
    const std::filesystem::path file = dir.Path() / "notes.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first rename.
    std::ofstream(file) << "x";
    // Both slash styles, dot names, an absolute path and the empty name must be refused, and the
    // original must still exist after each attempt.
    for (const char* bad : {"", ".", "..", "../escaped.txt", "sub/dir.txt", "..\\up.txt", "/etc/passwd"}) {
        EXPECT_THROW(FileInfoExtension::Rename(file, bad), Engine::ArgumentError) << bad;
        EXPECT_TRUE(std::filesystem::exists(file)) << bad;
    }
    // The explicit length keeps the embedded null; a plain literal would end at "a" and be a valid
    // name.
    EXPECT_THROW(FileInfoExtension::Rename(file, std::string("a\0b", 3)), Engine::ArgumentError);
    // The file goes from notes.txt to diary.txt to diary.md: the first call keeps the extension,
    // the second keeps the stem and supplies the dot.
    const auto renamed = FileInfoExtension::RenameFileWithoutExtension(file, "diary");
    EXPECT_EQ(renamed, dir.Path() / "diary.txt");
    const auto changed = FileInfoExtension::ChangeExtension(renamed, "md");
    EXPECT_EQ(changed, dir.Path() / "diary.md");
    EXPECT_TRUE(std::filesystem::exists(changed));
    std::ofstream(dir.Path() / "taken.md") << "y";
    // A name already in use is refused, so the existing file is not overwritten.
    EXPECT_THROW(FileInfoExtension::Rename(changed, "taken.md"), Engine::ArgumentError);
    // A bare file name has an empty parent path, hence no folder to rename within.
    EXPECT_THROW(FileInfoExtension::Rename("alone.txt", "other.txt"), Engine::ArgumentNullError);
}

TEST(SocketExtension, IsConnectedIsTrueWhileThePeerIsThere) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(SocketExtension::IsConnected(pair[0]));  // idle
    ASSERT_EQ(::write(pair[1], "hi", 2), 2);
    EXPECT_TRUE(SocketExtension::IsConnected(pair[0]));  // bytes waiting
    ::close(pair[1]);
    char buffer[2];
    // Draining the two bytes first makes the next check meet end of file instead of waiting data.
    ASSERT_EQ(::read(pair[0], buffer, 2), 2);
    EXPECT_FALSE(SocketExtension::IsConnected(pair[0]));  // the peer closed it
    ::close(pair[0]);
    EXPECT_FALSE(SocketExtension::IsConnected(-1));
}

TEST(FuncExtension, ComposeAppliesTheSecondToTheFirst) {
    // The order matters: (4 + 1) * 10 is 50, while the reverse would give 4 * 10 + 1 = 41.
    const auto f = FuncExtension::Compose([](int x) { return x + 1; }, [](int y) { return y * 10; });
    EXPECT_EQ(f(4), 50);
}

}  // namespace IoExtensionTests
