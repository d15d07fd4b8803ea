#pragma once

#include <ranges>

namespace Vesk::Util {

class ArrayEx {
public:
    /// Position of the first entry equal to `item`, or -1.
    template <std::ranges::input_range R, typename T>
    static int IndexOf(const R& array, const T& item) {
        int index = 0;
        for (const auto& entry : array) {
            if (entry == item) return index;
            ++index;
        }
        return -1;
    }
};

}  // namespace Vesk::Util
