#pragma once

#include <any>
#include <functional>
#include <typeindex>

namespace Orlo::Extension {

/// Converts boxed values. Built in: booleans, the integer types, float, double and
/// std::string among themselves, the way a number is read and written everywhere in the
/// game (invariant text, no locale): a text is read whole (blanks around it allowed), a
/// number outside the target's range is refused rather than wrapped, and a real number
/// becomes an integer rounded to the nearest, ties to even. Booleans read and write
/// "true"/"false" (any case). Other types convert through what is registered for them.
/// Registration is for start-up, on the main thread.
class ValueConverter {
public:
    using Conversion = std::function<std::any(const std::any&)>;

    /// Registers how a `from` value becomes a `to` (replacing an earlier registration).
    static void Register(std::type_index from, std::type_index to, Conversion conversion);
    template <typename From, typename To>
    static void Register(std::function<To(const From&)> conversion) {
        Register(typeid(From), typeid(To),
                 [conversion = std::move(conversion)](const std::any& v) { return std::any(conversion(std::any_cast<const From&>(v))); });
    }
    /// Whether values of `from` can become `to` at all (a text may still not read).
    static bool CanConvert(std::type_index from, std::type_index to);
    /// The value as a `to`, boxed. An empty box stays empty. Engine::FormatError for a text
    /// that does not read, Engine::OverflowError for a value outside the target's range,
    /// Engine::InvalidCastError when there is no conversion.
    static std::any Convert(const std::any& value, std::type_index to);
};

}  // namespace Orlo::Extension
