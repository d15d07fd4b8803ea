/*
 * Serves characters, lines or the remainder from one decoded copy of the stream, with m_Next as
 * the position that peeking, reading and line splitting share.
 */
#include "utility/io/StreamTextReader.h"

#include "engine/core/Error.h"
#include "utility/io/StreamExtension.h"

namespace Orlo::Extension {

StreamTextReader::StreamTextReader(std::istream& stream, const TextEncoding& encoding)
    : m_Stream(stream), m_Encoding(encoding) {
    if (!stream.good() && !stream.eof()) throw Engine::InvalidOperationError("Stream does not support reading.");
}

void StreamTextReader::Load() {
    if (m_Loaded) return;
    // Set before the read, so the stream is drained at most once even if reading or decoding
    // throws.
    m_Loaded = true;
    m_Text = m_Encoding.GetString(StreamExtension::ReadAllBytes(m_Stream));
}

std::optional<char16_t> StreamTextReader::Peek() {
    Load();
    if (m_Next >= m_Text.size()) return std::nullopt;
    return m_Text[m_Next];
}

std::optional<char16_t> StreamTextReader::Read() {
    std::optional<char16_t> c = Peek();
    if (c) ++m_Next;
    return c;
}

std::optional<std::u16string> StreamTextReader::ReadLine() {
    Load();
    if (m_Next >= m_Text.size()) return std::nullopt;
    const std::size_t end = m_Text.find_first_of(u"\r\n", m_Next);
    std::u16string line = m_Text.substr(m_Next, end == std::u16string::npos ? std::u16string::npos : end - m_Next);
    // For "a\r\nb" the break is found at 1 and the position moves to 3; after "a\n" the position
    // equals the size, so no extra empty line follows.
    if (end == std::u16string::npos) m_Next = m_Text.size();
    else m_Next = end + (m_Text[end] == u'\r' && end + 1 < m_Text.size() && m_Text[end + 1] == u'\n' ? 2 : 1);
    return line;
}

std::u16string StreamTextReader::ReadToEnd() {
    Load();
    std::u16string rest = m_Text.substr(std::min(m_Next, m_Text.size()));
    m_Next = m_Text.size();
    return rest;
}

}  // namespace Orlo::Extension
