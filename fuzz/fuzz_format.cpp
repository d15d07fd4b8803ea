// Composite formatting and number parsing on arbitrary input: the only way out is FormatError.
// Input: the format text, a NUL byte, then argument records (a kind byte, then its bytes).
// max_len: 1024
#include "engine/core/Format.h"
#include "engine/core/Number.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Consumes the fuzz input from the front: every take shortens m_Bytes. It owns nothing, so texts
// from TakeText point into the fuzzer's buffer and hold only during the current call.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
    bool Empty() const { return m_Bytes.empty(); }
    template <typename T>
    T Take() {
        // The value starts as zeros and only the bytes that remain are copied over it. An int64_t
        // taken with 3 bytes left gets those 3, five zero bytes, and leaves the reader empty.
        T value{};
        const std::size_t n = std::min(sizeof(T), m_Bytes.size());
        std::memcpy(&value, m_Bytes.data(), n);
        m_Bytes.remove_prefix(n);
        return value;
    }
    std::string_view TakeText() {
        const std::size_t n = std::min<std::size_t>(Take<uint8_t>() % 32, m_Bytes.size());
        const std::string_view text = m_Bytes.substr(0, n);
        m_Bytes.remove_prefix(n);
        return text;
    }

private:
    std::string_view m_Bytes;
};

// The kind byte is reduced modulo 10, so every byte picks a kind: 18 gives 8, a text, and 9 gives
// the null argument.
Engine::FormatArg TakeArg(Reader& r) {
    switch (r.Take<uint8_t>() % 10) {
    case 0: return r.Take<int64_t>();
    case 1: return r.Take<uint64_t>();
    case 2: return r.Take<double>();
    case 3: return r.Take<float>();
    case 4: return r.Take<int8_t>();
    case 5: return r.Take<int16_t>();
    // Parity makes the bool, because copying an arbitrary byte straight into a bool could give it
    // an invalid representation.
    case 6: return r.Take<uint8_t>() % 2 == 1;
    case 7: return r.Take<char16_t>();
    case 8: return r.TakeText();
    default: return nullptr;
    }
}

template <typename T>
void TryParseAs(std::string_view text) {
    T value{};
    if (Engine::Number::TryParse(text, value)) (void)Engine::Number::ToString(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Alignments reach a million spaces per item; longer inputs would only measure memory.
    if (size > 1024) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL, find gives npos: the whole input is the format and there are no arguments.
    // The test for npos below matters because npos + 1 wraps to 0, which would feed the format in
    // again as arguments.
    const std::size_t split = input.find('\0');
    const std::string_view format = input.substr(0, split);
    Reader reader(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    // Each TakeArg uses up at least its kind byte, so the loop ends even before the limit of
    // eight.
    std::vector<Engine::FormatArg> args;
    while (!reader.Empty() && args.size() < 8) args.push_back(TakeArg(reader));

    try {
        (void)Engine::Format(format, args);
    } catch (const Engine::FormatError&) {
    }
    // Every argument has its own try block, so one refused by this format does not keep the rest
    // from being formatted.
    for (const Engine::FormatArg& arg : args) {
        try {
            (void)Engine::FormatValue(arg, format.substr(0, 64));
        } catch (const Engine::FormatError&) {
        }
    }
    TryParseAs<int8_t>(format);
    TryParseAs<int64_t>(format);
    TryParseAs<uint32_t>(format);
    TryParseAs<uint64_t>(format);
    TryParseAs<float>(format);
    TryParseAs<double>(format);
    return 0;
}
