/*
 * Carries UTF-16 texts across to bytes, Base64, gzip data, files, paths and escaped HTML, and in
 * several cases back again. The filesystem, zlib and Base64 work on narrow bytes, so texts pass
 * through UTF-8 or a given encoding on the way in and out. File access meets in ReadFile and
 * WriteFile, which throw a filesystem_error with the path; the readers build on each other,
 * ReadAllLines splitting what ReadAllText decodes from ReadFile's bytes. No state is kept between
 * calls.
 */
#include "utility/extension/StringExtension.h"

#include "engine/core/Error.h"
#include "utility/extension/Base64.h"
#include "utility/extension/Utf16.h"

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Orlo::Extension::StringExtension {

namespace fs = std::filesystem;

namespace {
fs::path PathOf(std::u16string_view path) { return fs::path(Utf16::ToUtf8(path)); }

std::u16string FromPath(const fs::path& path) { return Utf16::FromUtf8(path.string()); }

// Call this straight after the failing stream operation, since a later library call may overwrite
// errno. When errno is 0, EIO stands in, so that the exception does not carry a code meaning
// success.
[[noreturn]] void FileError(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno ? errno : EIO, std::generic_category()));
}

std::string ReadFile(std::u16string_view filePath) {
    fs::path path = PathOf(filePath);
    // Binary mode keeps the bytes as stored: no line ending is translated, and a byte order mark
    // reaches ReadAllText intact.
    std::ifstream in(path, std::ios::binary);
    if (!in) FileError("Cannot open the file for reading", path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) FileError("Cannot read the file", path);
    return bytes;
}

void WriteFile(std::u16string_view filePath, std::string_view bytes) {
    fs::path path = PathOf(filePath);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) FileError("Cannot open the file for writing", path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Written bytes may still sit in the stream's buffer, so a failure such as a full disk can
    // show up only at the flush. Without it the destructor would flush and drop the error.
    if (!out.flush()) FileError("Cannot write the file", path);
}

// The span borrows the text's memory without copying, so the string behind it must outlive the
// decoding call.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The escaping table: ranges of code points written as "&#code;".
constexpr std::array<std::pair<char32_t, char32_t>, 71> kHtmlEscapes{{
    {0, 26}, {28, 31}, {34, 34}, {38, 39}, {60, 60}, {62, 62}, {123, 127}, {160, 256},
    {338, 339}, {352, 353}, {376, 376}, {402, 402}, {710, 710}, {732, 732},
    {913, 929}, {931, 937}, {945, 969}, {977, 978}, {982, 982},
    {8194, 8195}, {8201, 8201}, {8204, 8207}, {8211, 8212}, {8216, 8218}, {8220, 8222}, {8224, 8226},
    {8230, 8230}, {8240, 8240}, {8242, 8243}, {8249, 8250}, {8254, 8254}, {8364, 8364}, {8482, 8482},
    {8592, 8596}, {8629, 8629}, {8704, 8704}, {8706, 8707}, {8709, 8709}, {8711, 8713}, {8715, 8715},
    {8719, 8719}, {8721, 8722}, {8727, 8727}, {8730, 8730}, {8733, 8734}, {8736, 8736}, {8743, 8747},
    {8756, 8756}, {8764, 8764}, {8773, 8773}, {8776, 8776}, {8800, 8801}, {8804, 8805}, {8834, 8836},
    {8838, 8839}, {8853, 8853}, {8855, 8855}, {8869, 8869}, {8901, 8901}, {8968, 8971}, {9674, 9674},
    {9824, 9824}, {9827, 9827}, {9829, 9830},
}};

// Both ends of a range count as inside. 'A' (65) lies between {62, 62} and {123, 127} and stays as
// it is, while '<' (60) has a range of its own.
bool NeedsEscape(char32_t codePoint) {
    for (const auto& [low, high] : kHtmlEscapes) {
        if (codePoint >= low && codePoint <= high) return true;
    }
    return false;
}
}  // namespace

std::vector<uint8_t> GetBytes(std::u16string_view value, const TextEncoding& encoding) {
    return encoding.GetBytes(value);
}
std::u16string Encode(std::u16string_view value, const TextEncoding& oldEncode, const TextEncoding& newEncode) {
    // Two round trips in sequence: the first drops what the old encoding cannot hold, and the
    // second does the same for the new one.
    std::vector<uint8_t> converted = newEncode.GetBytes(oldEncode.GetString(oldEncode.GetBytes(value)));
    return newEncode.GetString(converted);
}
std::istringstream ToStream(std::u16string_view value, const TextEncoding& encoding) {
    std::vector<uint8_t> bytes = encoding.GetBytes(value);
    // The stream holds its own copy of the bytes, so it stays usable after the source text is
    // gone.
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::in | std::ios::binary);
}
std::u16string EncodeBase64(std::u16string_view value, const TextEncoding& encoding) {
    return Utf16::FromUtf8(Base64::Encode(encoding.GetBytes(value)));
}
std::u16string DecodeBase64(std::u16string_view value, const TextEncoding& encoding) {
    return encoding.GetString(Base64::Decode(Utf16::ToUtf8(value)));
}

std::u16string Compress(std::u16string_view value) {
    std::string input = Utf16::ToUtf8(value);
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Engine::InvalidOperationError("Cannot start gzip compression");
    }
    // deflateBound gives the largest size the output can reach with the settings made above, so it
    // must follow deflateInit2. With that much room a single deflate call can finish the stream.
    std::vector<uint8_t> output(deflateBound(&stream, static_cast<uLong>(input.size())));
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer from its upper bound to the bytes really written, so that no padding gets
    // into the Base64 text.
    output.resize(stream.total_out);
    deflateEnd(&stream);
    // Checked after deflateEnd, so zlib's memory is released on the failing path too. Anything but
    // Z_STREAM_END means that the gzip trailer was not written.
    if (result != Z_STREAM_END) throw Engine::InvalidOperationError("gzip compression failed");
    return Utf16::FromUtf8(Base64::Encode(output));
}

std::u16string Decompress(std::u16string_view value, std::size_t maxBytes) {
    std::vector<uint8_t> input = Base64::Decode(Utf16::ToUtf8(value));
    // Empty input counts as an empty text and not as a broken stream. Compress itself does not
    // give an empty result, since even an empty text gets a gzip header and trailer.
    if (input.empty()) return {};
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw Engine::InvalidOperationError("Cannot start gzip decompression");
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 4096> chunk;
    int result = Z_OK;
    // Concatenated gzip members inflate one after the other, as a gzip reader does.
    while (true) {
        // Each turn refills the same chunk from its start. A text of 10000 bytes arrives as 4096,
        // 4096 and 1808.
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before the append, so the collected output does not grow past the limit. With
        // maxBytes at 5000, the second full chunk would make 8192 and throws instead.
        if (output.size() + produced > maxBytes) {
            inflateEnd(&stream);
            throw Engine::FormatError("The compressed text inflates beyond " + std::to_string(maxBytes) + " bytes");
        }
        output.append(chunk.data(), produced);
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // Input left after a stream's end is taken as the next member. The reset keeps the
            // read position and the output gathered so far, and bytes that are no gzip header fail
            // in the next inflate call.
            result = inflateReset(&stream);
        }
        // Neither output nor remaining input before the end of the stream means that the data
        // stops early. This is an error, since another turn could make no progress.
        if (result != Z_OK || (produced == 0 && stream.avail_in == 0)) {
            inflateEnd(&stream);
            throw Engine::FormatError(result == Z_OK ? "The compressed text is cut short"
                                                     : "The compressed text is not valid gzip data");
        }
    }
    inflateEnd(&stream);
    return Utf16::FromUtf8(output);
}

bool ExistDirectory(std::u16string_view directoryPath) {
    std::error_code error;
    // The error_code form answers false for a path that is missing or cannot be examined, where
    // the other form could throw. ExistFile does the same.
    return fs::is_directory(PathOf(directoryPath), error);
}
bool ExistFile(std::u16string_view filePath) {
    std::error_code error;
    return fs::is_regular_file(PathOf(filePath), error);
}
std::u16string CreateDirectory(std::u16string_view directoryPath) {
    // Missing parent directories are created as well.
    if (!ExistDirectory(directoryPath)) fs::create_directories(PathOf(directoryPath));
    return std::u16string(directoryPath);
}
std::u16string DeleteDirectory(std::u16string_view directoryPath) {
    // A path that names a file is left alone, because ExistDirectory is false for it. A directory
    // that still has entries makes fs::remove throw.
    if (ExistDirectory(directoryPath)) fs::remove(PathOf(directoryPath));
    return std::u16string(directoryPath);
}
std::u16string DeleteFile(std::u16string_view filePath) {
    if (ExistFile(filePath)) fs::remove(PathOf(filePath));
    return std::u16string(filePath);
}

std::u16string WriteAllText(std::u16string_view text, std::u16string_view saveFilePath) {
    WriteFile(saveFilePath, Utf16::ToUtf8(text));
    return std::u16string(text);
}
std::u16string ReadAllText(std::u16string_view filePath) {
    std::string bytes = ReadFile(filePath);
    std::string_view view(bytes);
    // The marks are cut off before decoding, so they do not appear as a character in the text.
    // Without a mark the bytes are read as UTF-8, which is the form WriteAllText writes.
    if (view.starts_with("\xEF\xBB\xBF")) return Utf16::FromUtf8(view.substr(3));
    if (view.starts_with("\xFF\xFE")) return TextEncoding::Unicode().GetString(AsBytes(view.substr(2)));
    if (view.starts_with("\xFE\xFF")) return TextEncoding::BigEndianUnicode().GetString(AsBytes(view.substr(2)));
    return Utf16::FromUtf8(view);
}
std::vector<uint8_t> ReadAllBytes(std::u16string_view filePath) {
    std::string bytes = ReadFile(filePath);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
// "a\r\n\nb\n" gives "a", "" and "b": the pair counts as one break, the second '\n' closes an
// empty line, and nothing follows the last break. An empty file gives no lines.
std::vector<std::u16string> ReadAllLines(std::u16string_view filePath) {
    std::u16string text = ReadAllText(filePath);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

namespace {
// An empty part adds nothing: joining "a" and "" is "a", not the folder form "a/".
void Join(fs::path& combined, std::u16string_view next) {
    if (!next.empty()) combined /= PathOf(next);
}
}  // namespace

std::u16string CombinePath(std::u16string_view path, std::u16string_view nextPath) {
    fs::path combined = PathOf(path);
    Join(combined, nextPath);
    return FromPath(combined);
}
std::u16string CombinePaths(std::u16string_view path, const std::vector<std::u16string>& paths) {
    fs::path combined = PathOf(path);
    // Empty parts are skipped wherever they stand, so "a" with "" and "b" joins just as "a" with
    // "b" does.
    for (const auto& next : paths) Join(combined, next);
    return FromPath(combined);
}

std::u16string ToHtmlSafe(std::u16string_view value, bool all, bool replace) {
    if (IsEmptyOrWhiteSpace(value)) return {};
    std::u16string result;
    for (std::size_t i = 0; i < value.size();) {
        std::size_t length = Utf16::CodePointLength(value, i);
        char32_t codePoint = Utf16::CodePointAt(value, i);
        // The line break tests must come before the escape test: 10 and 13 lie in the table's
        // first range and would otherwise come out as "&#10;" and "&#13;". A '\r' without '\n'
        // after it does take that route.
        if (replace && codePoint == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') {
            result += u"<br />";
            // Steps over both units, so the '\n' does not add a second "<br />".
            length = 2;
        } else if (replace && codePoint == u'\n') {
            result += u"<br />";
        } else if (all || NeedsEscape(codePoint)) {
            // The number is the whole code point, so a surrogate pair gives one reference: with
            // `all`, U+1F600 becomes "&#128512;" and the index moves on by two units.
            result += u"&#" + Utf16::FromUtf8(std::to_string(static_cast<uint32_t>(codePoint))) + u";";
        } else if (replace && codePoint == u' ') {
            result += u"&nbsp;";
        } else {
            result.append(value.substr(i, length));
        }
        i += length;
    }
    return result;
}

}  // namespace Orlo::Extension::StringExtension
