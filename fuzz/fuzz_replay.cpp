// Replay files given to --replay (pointer input per frame, written by --record or by hand),
// read by InputRecording::Parse: a broken file gives none with an error naming the source and
// a line, and a recording that reads is written back to text that reads to the same events.
// Input: the file's text.
// max_len: 65536
#include "engine/desktop/InputRecording.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using Fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto read = Engine::InputRecording::Parse(text, "fuzz.replay", error);
    if (!read) {
        Check(error.rfind("fuzz.replay", 0) == 0);
        return 0;
    }
    std::string again;
    auto back = Engine::InputRecording::Parse(read->ToText(), "again.replay", again);
    Check(back && back->Events() == read->Events());
    return 0;
}
