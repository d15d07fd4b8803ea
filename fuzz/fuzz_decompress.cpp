// Decompression of arbitrary input: it either gives text or raises FormatError, within its
// output cap. Input: a mode byte, then the data. Mode 0 passes the data as Base64 text,
// mode 1 as raw gzip bytes (Base64-encoded first), mode 2 as text to compress and restore.
#include "utility/extension/Base64.h"
#include "utility/extension/StringExtension.h"
#include "utility/extension/Utf16.h"

#include "engine/core/Error.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    namespace SE = Orlo::Extension::StringExtension;
    using Orlo::Extension::Utf16::FromUtf8;
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr std::size_t kCap = 1 << 20;
    try {
        switch (data[0] % 3) {
            case 0:
                (void)SE::Decompress(FromUtf8(payload), kCap);
                break;
            case 1: {
                const auto* bytes = reinterpret_cast<const uint8_t*>(payload.data());
                std::u16string text = FromUtf8(Orlo::Extension::Base64::Encode({bytes, payload.size()}));
                if (SE::Decompress(text, kCap).size() > kCap) __builtin_trap();
                break;
            }
            default: {
                std::u16string text = FromUtf8(payload);
                if (SE::Decompress(SE::Compress(text), kCap) != text) __builtin_trap();
                break;
            }
        }
    } catch (const Engine::FormatError&) {
    }
    return 0;
}
