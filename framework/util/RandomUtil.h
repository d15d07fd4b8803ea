#pragma once

#include <random>

namespace Vesk::Util {

class RandomUtil {
public:
    /// The generator callers seed and pass in, so draws can be replayed.
    using Generator = std::mt19937;

    /// A uniform number between min and max, both included, from the generator's raw output
    /// (no library-specific distribution, so a seed gives the same draws everywhere).
    template <std::uniform_random_bit_generator G>
    static float Range(float min, float max, G& rng) {
        const double u = static_cast<double>(rng() - G::min()) / static_cast<double>(G::max() - G::min());
        return static_cast<float>(min + (static_cast<double>(max) - min) * u);
    }

    /// True when a uniform number between `min` and `max` (both included) is below `rate`.
    template <std::uniform_random_bit_generator G>
    static bool RandomRange(float rate, float min, float max, G& rng) {
        return Range(min, max, rng) < rate;
    }
};

}  // namespace Vesk::Util
