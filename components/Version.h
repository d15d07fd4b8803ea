#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A dotted version number of any length, compared component by component; a missing
/// component counts as 0, so 1.2 equals 1.2.0 and 1.10 is greater than 1.9.
class Version {
public:
    /// Parses "1.2.3": every piece between points is a decimal 32-bit integer. Throws
    /// Engine::FormatError for a piece that is not one (an empty piece included) and
    /// Engine::OverflowError for one outside the 32-bit range.
    explicit Version(std::string_view version);

    int Length() const { return static_cast<int>(num_array.size()); }
    const std::vector<std::int32_t>& Components() const { return num_array; }

    /// Adds `count` to the component at `index` (0-based); later components stay as they are.
    /// Throws Engine::ArgumentOutOfRangeError for a bad index and Engine::OverflowError when
    /// the sum leaves the 32-bit range (the component then keeps its value).
    void Add(int index, std::int32_t count);
    void AddLast(std::int32_t count) { Add(Length() - 1, count); }

    /// -1, 0 or 1.
    int CompareTo(const Version& other) const;
    bool Equals(const Version& other) const { return CompareTo(other) == 0; }

    friend bool operator==(const Version& a, const Version& b) { return a.CompareTo(b) == 0; }
    /// Weak: equal versions need not be the same text (1.2 and 1.2.0 print as built).
    friend std::weak_ordering operator<=>(const Version& a, const Version& b) { return a.CompareTo(b) <=> 0; }

    /// The components as decimal integers joined with ".".
    std::string ToString() const;

    /// Consistent with equality: trailing zero components do not change it.
    std::size_t Hash() const;

private:
    std::vector<std::int32_t> num_array;
};

template <>
struct std::hash<Version> {
    std::size_t operator()(const Version& v) const { return v.Hash(); }
};
