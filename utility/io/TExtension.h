#pragma once

#include "engine/core/Error.h"
#include "utility/extension/BinaryObjectFormat.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace Orlo::Extension {

struct TExtension {
    /// A deep copy is refused (Engine::OverflowError) when its encoded form is larger than this.
    static constexpr std::size_t MaxDeepCopyBytes = std::size_t{64} << 20;

    template <typename T>
    static bool EqualsAny(const T& value, const std::span<const T>* values) {
        return values && std::find(values->begin(), values->end(), value) != values->end();
    }
    template <typename T>
    static bool EqualsNone(const T& value, const std::span<const T>* values) {
        return !EqualsAny(value, values);
    }

    /// A new object graph read back from the binary form of `target`. The form holds values
    /// and lists of values only, nested at most object, list, value, so a copy is bounded in
    /// depth by construction and a reference (and so a cycle) cannot be copied: a type with
    /// a field the form cannot hold is refused (Engine::InvalidOperationError) before anything
    /// is read back. The size is bounded by `maxBytes`.
    template <typename T>
    static auto DeepCopy(const T& target, std::size_t maxBytes = MaxDeepCopyBytes) {
        const std::vector<uint8_t> bytes = BinaryObjectFormat::ToBytes(target);
        if (bytes.size() > maxBytes)
            throw Engine::OverflowError("TExtension::DeepCopy: the copy would take " + std::to_string(bytes.size()) +
                                        " bytes, over the bound of " + std::to_string(maxBytes));
        return BinaryObjectFormat::FromBytes<T>(bytes);
    }
};

}  // namespace Orlo::Extension
