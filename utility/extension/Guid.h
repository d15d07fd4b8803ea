#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orlo::Extension {

/// A 128-bit identifier, kept in the order its text shows it.
class Guid {
public:
    constexpr Guid() = default;
    explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : m_Bytes(bytes) {}

    static constexpr Guid Empty() { return Guid(); }

    /// "d" (32 digits in groups 8-4-4-4-12), "n" (32 digits), "b" ({d}) or "p" ((d)), any
    /// case, blanks around allowed. Parse raises FormatError naming the text.
    static std::optional<Guid> TryParse(std::u16string_view text);
    static Guid Parse(std::u16string_view text);

    /// The "d" form in lower case.
    std::u16string ToString() const;
    const std::array<uint8_t, 16>& Bytes() const { return m_Bytes; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> m_Bytes{};
};

}  // namespace Orlo::Extension
