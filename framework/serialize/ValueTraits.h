/*
 * Defines, per C++ type, how a value is written and how it is read back from a tagged stream.
 * Writers put a tag with each value; readers get that tag from the caller, check it against the
 * type and fail through the reader if it does not fit. Containers, optionals and enums delegate to
 * the traits of their inner type, so support nests. Pointers to serializable objects go back
 * through SerializableObj::Load, which closes the loop between objects and members.
 */
#pragma once

#include "framework/serialize/BinaryReader.h"
#include "framework/serialize/BinaryWriter.h"
#include "framework/serialize/SerializableObj.h"
#include "framework/serialize/SerializableTypes.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vesk::Serialize {

/// How a member type is written and read. `Read` gets the value's tag already taken and
/// throws (through the reader) when the stored value does not fit the type.
/// `IsNone` values are not written at all.
template <typename T, typename = void>
struct ValueTraits;

// The primary template is only declared, so an unsupported type fails this test at the Field or
// Property call. Only signatures are checked: a vector of an unsupported type passes here and
// fails once its functions are instantiated.
template <typename T>
concept Storable = requires(BinaryWriter& w, BinaryReader& r, T& v, std::uint8_t tag) {
    ValueTraits<T>::Write(w, v);
    ValueTraits<T>::Read(r, v, tag);
};

// Types without an IsNone of their own are written even when empty or zero.
template <typename T>
bool IsNone(const T& v) {
    if constexpr (requires { ValueTraits<T>::IsNone(v); }) return ValueTraits<T>::IsNone(v);
    else return false;
}

namespace Detail {
/// What a list read reserves before its items are read: a stored count is only a claim, so
/// memory grows with the items actually present, not with the count.
template <typename T>
std::size_t ReserveFor(std::size_t count) {
    // 64 KiB: for a 4-byte item at most 16384 are reserved, so a count of 10 reserves 10 and a
    // count of a million reserves 16384. An item larger than the limit still gets room for one.
    constexpr std::size_t maxBytes = std::size_t{64} << 10;
    return std::min(count, std::max<std::size_t>(1, maxBytes / sizeof(T)));
}

inline void Expect(BinaryReader& r, bool ok, const char* what) {
    if (!ok) r.Fail(std::string("the stored value is not ") + what);
}
}  // namespace Detail

template <>
struct ValueTraits<bool> {
    static void Write(BinaryWriter& w, bool v) { w.Bool(v); }
    static void Read(BinaryReader& r, bool& v, std::uint8_t tag) {
        // The tag itself holds the value; nothing follows it in the stream.
        Detail::Expect(r, tag == BinaryFormat::True || tag == BinaryFormat::False, "a boolean");
        v = tag == BinaryFormat::True;
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(BinaryWriter& w, T v) {
        // The sign of the type picks the tag, but Read accepts both, so a member may change
        // between signed and unsigned as long as the stored number fits.
        if constexpr (std::is_signed_v<T>) w.Int(v);
        else w.UInt(v);
    }
    static void Read(BinaryReader& r, T& v, std::uint8_t tag) {
        if (tag == BinaryFormat::Int) {
            const std::int64_t x = r.Int();
            bool fits;
            // For an 8-bit unsigned member 255 passes and 300 fails. The test for x >= 0 must come
            // before the cast, which would turn -1 into a huge positive number.
            if constexpr (std::is_signed_v<T>) fits = x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max();
            else fits = x >= 0 && static_cast<std::uint64_t>(x) <= std::numeric_limits<T>::max();
            if (!fits) r.Fail("the stored number " + std::to_string(x) + " does not fit the member");
            v = static_cast<T>(x);
        } else if (tag == BinaryFormat::UInt) {
            const std::uint64_t x = r.UInt();
            // Needs no lower bound. For a 32-bit signed member 3000000000 is above 2147483647 and
            // fails.
            if (x > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                r.Fail("the stored number " + std::to_string(x) + " does not fit the member");
            v = static_cast<T>(x);
        } else {
            r.Fail("the stored value is not a whole number");
        }
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    // The number is stored, not the enumerator's name, so renumbering an enum changes what
    // existing files mean. Reading accepts any number that fits U, whether or not an enumerator
    // has it.
    static void Write(BinaryWriter& w, T v) { ValueTraits<U>::Write(w, static_cast<U>(v)); }
    static void Read(BinaryReader& r, T& v, std::uint8_t tag) {
        U u{};
        ValueTraits<U>::Read(r, u, tag);
        v = static_cast<T>(u);
    }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Write(BinaryWriter& w, T v) {
        if constexpr (std::is_same_v<T, float>) w.Float(v);
        else w.Double(static_cast<double>(v));
    }
    static void Read(BinaryReader& r, T& v, std::uint8_t tag) {
        // Either width is accepted, so a member can change between float and double. A stored
        // whole number is refused, so turning an integer member into a float makes its old entries
        // unreadable.
        if (tag == BinaryFormat::Float) v = static_cast<T>(r.Float());
        else if (tag == BinaryFormat::Double) v = static_cast<T>(r.Double());
        else r.Fail("the stored value is not a number with a fraction");
    }
};

template <>
struct ValueTraits<std::string> {
    static void Write(BinaryWriter& w, const std::string& v) { w.Text(v); }
    static void Read(BinaryReader& r, std::string& v, std::uint8_t tag) {
        Detail::Expect(r, tag == BinaryFormat::Text, "a text");
        v = r.Text();
    }
};

template <typename T>
struct ValueTraits<std::optional<T>> {
    // As a member, an empty optional leaves no entry, and on loading it keeps what the constructor
    // gave it.
    static bool IsNone(const std::optional<T>& v) { return !v.has_value(); }
    static void Write(BinaryWriter& w, std::optional<T>& v) {
        // Null is needed inside lists and maps, where IsNone is not asked and the announced count
        // must hold: a list of 1, none and 3 writes three values.
        if (v) ValueTraits<T>::Write(w, *v);
        else w.Null();
    }
    static void Read(BinaryReader& r, std::optional<T>& v, std::uint8_t tag) {
        if (tag == BinaryFormat::Null) {
            v.reset();
            return;
        }
        // emplace drops the old content and makes a default T for Read to fill.
        ValueTraits<T>::Read(r, v.emplace(), tag);
    }
};

template <typename T>
struct ValueTraits<std::vector<T>> {
    static void Write(BinaryWriter& w, std::vector<T>& v) {
        w.BeginList(v.size());
        for (auto& item : v) ValueTraits<T>::Write(w, item);
    }
    static void Read(BinaryReader& r, std::vector<T>& v, std::uint8_t tag) {
        Detail::Expect(r, tag == BinaryFormat::List, "a list");
        BinaryReader::Nest nest(r);
        const std::size_t n = r.Count(1);
        // Drops what the constructor put in, so defaults do not mix with the stored items.
        v.clear();
        v.reserve(Detail::ReserveFor<T>(n));
        // Each item has its own tag, taken here because the inner Read expects it to be gone
        // already.
        for (std::size_t i = 0; i < n; ++i) ValueTraits<T>::Read(r, v.emplace_back(), r.Tag());
    }
};

// Needs its own version because the items of this vector are proxies, not bools: `auto&` cannot
// bind to them, and Read cannot fill one by reference.
template <>
struct ValueTraits<std::vector<bool>> {
    static void Write(BinaryWriter& w, const std::vector<bool>& v) {
        w.BeginList(v.size());
        for (bool b : v) w.Bool(b);
    }
    static void Read(BinaryReader& r, std::vector<bool>& v, std::uint8_t tag) {
        Detail::Expect(r, tag == BinaryFormat::List, "a list");
        BinaryReader::Nest nest(r);
        const std::size_t n = r.Count(1);
        v.assign(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            bool b = false;
            ValueTraits<bool>::Read(r, b, r.Tag());
            v[i] = b;
        }
    }
};

template <typename T>
struct ValueTraits<std::map<std::string, T>> {
    static void Write(BinaryWriter& w, std::map<std::string, T>& v) {
        w.BeginMap(v.size());
        // std::map iterates in key order, so equal maps write their entries in the same sequence.
        for (auto& [k, item] : v) {
            w.Text(k);
            ValueTraits<T>::Write(w, item);
        }
    }
    static void Read(BinaryReader& r, std::map<std::string, T>& v, std::uint8_t tag) {
        Detail::Expect(r, tag == BinaryFormat::Map, "a map");
        BinaryReader::Nest nest(r);
        const std::size_t n = r.Count(2);
        v.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (r.Tag() != BinaryFormat::Text) r.Fail("a map key that is not a text");
            std::string key = r.Text();
            // Read completely before it is inserted, so a failing value leaves no half-made entry.
            // If a key occurs twice the later value wins: a=1 followed by a=2 leaves 2.
            T item{};
            ValueTraits<T>::Read(r, item, r.Tag());
            v.insert_or_assign(std::move(key), std::move(item));
        }
    }
};

/// A nested object, stored with its own class name; loading checks that class against C.
template <typename P, typename C>
struct ObjectPointerTraits {
    static bool IsNone(const P& v) { return !v; }
    static void Write(BinaryWriter& w, P& v) {
        // As with optionals, Null keeps the place of an empty pointer within a list or map.
        if (v) w.Object(*v);
        else w.Null();
    }
    static void Read(BinaryReader& r, P& v, std::uint8_t tag) {
        if (tag == BinaryFormat::Null) {
            v.reset();
            return;
        }
        Detail::Expect(r, tag == BinaryFormat::Object, "an object");
        // Registrations are never undone: once found, the description is kept.
        static std::atomic<const SerializableType*> known{nullptr};
        // Acquire pairs with the release below, so a thread that sees the pointer also sees the
        // description behind it. Two threads may both search, but they store the same pointer. A
        // failed search is not kept, so a class registered later is found next time.
        const SerializableType* expected = known.load(std::memory_order_acquire);
        if (!expected) {
            expected = SerializableTypes::Instance().Find(typeid(C));
            if (!expected) r.Fail("the member's class is not registered for saving");
            known.store(expected, std::memory_order_release);
        }
        std::unique_ptr<SerializableObj> obj = SerializableObj::Load(r, expected);
        // The downcast relies on Load having checked the stored class against `expected`.
        v = P(static_cast<C*>(obj.release()));
    }
};

template <typename C>
struct ValueTraits<std::unique_ptr<C>, std::enable_if_t<std::is_base_of_v<SerializableObj, C>>>
    : ObjectPointerTraits<std::unique_ptr<C>, C> {};
// Each stored object read here becomes a new one, with this pointer as its first owner.
template <typename C>
struct ValueTraits<std::shared_ptr<C>, std::enable_if_t<std::is_base_of_v<SerializableObj, C>>>
    : ObjectPointerTraits<std::shared_ptr<C>, C> {};

}  // namespace Vesk::Serialize
