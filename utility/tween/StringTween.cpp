/*
 * Blends one text into another by swapping leading characters. Play runs a 0 to 1 float tween
 * whose callback passes the eased value to At and hands the result to the setter. At does the
 * cutting on the code point offsets that Starts collects.
 */
#include "utility/tween/StringTween.h"

#include "engine/animation/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Orlo::Tween {
namespace {

/// Byte offsets where each UTF-8 code point starts, and the end.
std::vector<std::size_t> Starts(std::string_view s) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    // The closing entry makes the character count a valid index, and an empty text gives {0}, a
    // count of zero.
    out.push_back(s.size());
    return out;
}

}  // namespace

std::string StringTween::At(std::string_view from, std::string_view to, float t) {
    // Written as a negation so that NaN also yields the start text.
    if (!(t > 0)) return std::string(from);
    if (t >= 1) return std::string(to);
    const auto toStarts = Starts(to);
    const auto fromStarts = Starts(from);
    const std::size_t toCount = toStarts.size() - 1, fromCount = fromStarts.size() - 1;
    // From "abcde" to "XY" at 0.5, n is 1 and the result is "X" plus "bcde".
    const auto n = static_cast<std::size_t>(std::floor(t * static_cast<float>(toCount)));
    std::string out(to.substr(0, toStarts[n]));
    // A shorter start text may already be used up, and then nothing is left to append.
    if (n < fromCount) out.append(from.substr(fromStarts[n]));
    return out;
}

Engine::Tween StringTween::Play(std::function<std::string()> get, std::function<void(const std::string&)> set,
                                std::string to, float duration, Engine::Ease::Type ease) {
    // A tween of no length would divide by zero; it finishes on the spot instead.
    if (!(duration > 0)) {
        set(to);
        return {};
    }
    auto from = std::make_shared<std::string>();
    // The start text is read once, on the first callback, because set may overwrite what get
    // reads. Shared pointers let copies of the callback see the same state.
    auto started = std::make_shared<bool>(false);
    return Engine::Tweens::Float(0, 1, duration,
                                 [get = std::move(get), set, to = std::move(to), from, started](float t) {
                                     if (!*started) {
                                         *from = get();
                                         *started = true;
                                     }
                                     set(At(*from, to, t));
                                 })
        .SetEase(ease);
}

}  // namespace Orlo::Tween
