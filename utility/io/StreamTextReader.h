#pragma once

#include "utility/extension/TextEncoding.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace Orlo::Extension {

/// Reads text from a byte stream in one encoding. The rest of the stream is read and
/// decoded at the first read (so a character is never cut between two reads); the reader
/// does not own the stream. The encoding is held by reference: the built-in encodings live
/// for the whole program.
class StreamTextReader {
public:
    /// Engine::InvalidOperationError "Stream does not support reading." for a failed stream.
    explicit StreamTextReader(std::istream& stream, const TextEncoding& encoding = TextEncoding::Default());

    const TextEncoding& Encoding() const { return m_Encoding; }
    /// The next character without taking it; none at the end.
    std::optional<char16_t> Peek();
    /// The next character; none at the end.
    std::optional<char16_t> Read();
    /// The next line without its end ("\n", "\r\n" or "\r"); none at the end.
    std::optional<std::u16string> ReadLine();
    /// All that is left.
    std::u16string ReadToEnd();

private:
    void Load();

    std::istream& m_Stream;
    const TextEncoding& m_Encoding;
    std::u16string m_Text;
    std::size_t m_Next = 0;
    bool m_Loaded = false;
};

}  // namespace Orlo::Extension
