#pragma once

#include "utility/extension/TextEncoding.h"

#include <ostream>
#include <string_view>

namespace Orlo::Extension {

/// Writes text to a byte stream in one encoding, each write encoded whole (so a character
/// is never split); the writer does not own the stream and writes no byte-order mark.
class StreamTextWriter {
public:
    /// Engine::InvalidOperationError "Stream does not support writing." for a failed stream.
    explicit StreamTextWriter(std::ostream& stream, const TextEncoding& encoding = TextEncoding::Default());

    const TextEncoding& Encoding() const { return m_Encoding; }
    StreamTextWriter& Write(std::u16string_view text);
    /// UTF-8 text, written in the writer's encoding.
    StreamTextWriter& Write(std::string_view utf8);
    StreamTextWriter& WriteLine(std::u16string_view text = {});
    void Flush();

private:
    std::ostream& m_Stream;
    const TextEncoding& m_Encoding;
};

}  // namespace Orlo::Extension
