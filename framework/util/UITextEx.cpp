/*
 * Plays a rolling digit effect on a label as a routine that changes the text once per frame. The
 * string is first split into characters, then each position runs through the digits before
 * settling. PlayRollAnim starts the routine on the label itself.
 */
#include "framework/util/UITextEx.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Vesk::Util {
namespace {

// Whole UTF-8 sequences, so a digit never replaces half of a character.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the string is shortened to the bytes that are left.
        if (i + len > s.size()) len = s.size() - i;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace

// `str` is taken by value because the routine outlives the call and needs its own copy.
Engine::Routine UITextEx::GetRollAnimEnumerable(Engine::Text& text, std::string str) {
    // The label may be destroyed between frames, so it is held through a Ref and tested after each
    // wait.
    Engine::Ref<Engine::Text> label(&text);
    const std::vector<std::string> chars = Characters(str);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::string left, right;
        for (std::size_t k = 0; k < i; ++k) left += chars[k];
        for (std::size_t k = i + 1; k < chars.size(); ++k) right += chars[k];
        // Each character takes eleven frames, ten digits and then itself: "ab" shows "0b" to "9b",
        // "ab", then "a0" to "a9", "ab".
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (!label) co_return;
            label->SetText(left + digit + right);
            co_await Engine::WaitForNextFrame{};
        }
        if (!label) co_return;
        label->SetText(left + chars[i] + right);
        co_await Engine::WaitForNextFrame{};
    }
    // For an empty string the loop never runs, and this is what clears the label.
    if (label) label->SetText(str);
}

Engine::RoutineId UITextEx::PlayRollAnim(Engine::Text& text, std::string str) {
    return text.StartRoutine(GetRollAnimEnumerable(text, std::move(str)));
}

}  // namespace Vesk::Util
