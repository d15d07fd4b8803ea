#pragma once

#include <vector>

namespace Engine {

/// A curve through (time, value) keys, straight between keys and flat beyond the ends.
struct KeyCurve {
    struct Key {
        float Time = 0;
        float Value = 0;
        bool operator==(const Key&) const = default;
    };

    /// Kept sorted by time.
    std::vector<Key> Keys;

    KeyCurve() = default;
    KeyCurve(std::vector<Key> keys);

    /// 0 without keys.
    float Evaluate(float time) const;
    bool operator==(const KeyCurve&) const = default;
};

}  // namespace Engine
