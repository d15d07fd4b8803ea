/*
 * Turns the JSON values of a template into typed fields, and copies those fields when an object is
 * cloned. The compiler picks a FieldTraits form by the field's type: its Read checks the shape of
 * the JSON, reports a mismatch through the reader and stores the result, and its Copy assigns one
 * field to another. Scalars and fixed-size tuples go through the Detail helpers, while a vector
 * hands each element to the traits of its own type. References take two steps: Read queues the
 * lookup on the reader, so the field must stay at the same address until that queued work has run.
 */
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/Vec4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

/// A path to another template, written as a text in templates.
struct TemplateRef {
    std::string Path;
    bool operator==(const TemplateRef&) const = default;
};

/// How a field type is read from a template and copied by Instantiate.
template <typename T, typename = void>
struct FieldTraits;

namespace Detail {
// The integer branch has no return after its last Fail, so this relies on Fail not returning.
// Limits come from T itself: 300 read into an 8-bit unsigned field fails with "number out of range
// 0..255".
template <typename T>
T ReadNumber(const nlohmann::json& j, TemplateReader& r) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) r.Fail("expected true or false");
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        // A value the JSON library holds as floating point is refused here, so 3.0 is no whole
        // number even though nothing would be lost.
        if (!j.is_number_integer()) r.Fail("expected a whole number");
        if constexpr (std::is_unsigned_v<T>) {
            // The sign is checked before the unsigned read, since -1 fetched as unsigned long long
            // would wrap to a huge value. A negative number falls through to the range failure
            // below.
            if (j.is_number_unsigned() || j.get<long long>() >= 0) {
                auto v = j.get<unsigned long long>();
                if (v <= static_cast<unsigned long long>(std::numeric_limits<T>::max())) return static_cast<T>(v);
            }
        } else {
            // A value above the long long maximum must not be fetched as long long:
            // 18446744073709551615 would come back as -1 and pass the range test.
            if (!j.is_number_unsigned() || j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                auto v = j.get<long long>();
                if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) return static_cast<T>(v);
            }
        }
        r.Fail("number out of range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
               std::to_string(std::numeric_limits<T>::max()));
    } else {
        if (!j.is_number()) r.Fail("expected a number");
        const double v = j.get<double>();
        // A double beyond the field's type would read as infinity.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            r.Fail("number out of range of a " + std::to_string(sizeof(T) * 8) + "-bit float");
        return static_cast<T>(v);
    }
}

// The length must match exactly, so callers can index the result up to count - 1 without checking
// again.
inline std::vector<float> ReadFloats(const nlohmann::json& j, TemplateReader& r, std::size_t count) {
    if (!j.is_array() || j.size() != count) r.Fail("expected an array of " + std::to_string(count) + " numbers");
    std::vector<float> v;
    for (std::size_t i = 0; i < count; ++i) {
        // Lives for one iteration, so the index names the element being read when ReadNumber
        // fails.
        TemplatePlace place(r, std::to_string(i));
        v.push_back(ReadNumber<float>(j[i], r));
    }
    return v;
}
}  // namespace Detail

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, TemplateReader& r) { out = Detail::ReadNumber<T>(j, r); }
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, TemplateReader& r) {
        // Enums are written as their underlying number, not by name. The range check is that of
        // the underlying type; whether an enumerator has the value is not looked at.
        out = static_cast<T>(Detail::ReadNumber<std::underlying_type_t<T>>(j, r));
    }
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, TemplateReader& r) {
        if (!j.is_string()) r.Fail("expected a text");
        out = j.get<std::string>();
    }
    static void Copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& out, TemplateReader& r) {
        // Checks just that the value is a text; the path is stored as written and nothing is
        // looked up here.
        if (!j.is_string()) r.Fail("expected a template path");
        out.Path = j.get<std::string>();
    }
    static void Copy(const TemplateRef& src, TemplateRef& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, TemplateReader& r) {
        auto v = Detail::ReadFloats(j, r, 2);
        out = {v[0], v[1]};
    }
    static void Copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, TemplateReader& r) {
        auto v = Detail::ReadFloats(j, r, 3);
        out = {v[0], v[1], v[2]};
    }
    static void Copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vec4> {
    static void Read(const nlohmann::json& j, Vec4& out, TemplateReader& r) {
        auto v = Detail::ReadFloats(j, r, 4);
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Copy(const Vec4& s, Vec4& d, const CloneMap&) { d = s; }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
    static void Read(const nlohmann::json& j, Quat& out, TemplateReader& r) {
        auto v = Detail::ReadFloats(j, r, 3);
        out = Quat::Euler({v[0], v[1], v[2]});
    }
    static void Copy(const Quat& s, Quat& d, const CloneMap&) { d = s; }
};

/// Colours are [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void Read(const nlohmann::json& j, Color& out, TemplateReader& r);
    static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, TemplateReader& r) {
        if (!j.is_array()) r.Fail("expected an array");
        out.clear();
        // All elements are created before the first is read. A Ref element queues a lookup that
        // keeps the address of out[i], and growing the vector element by element could move it and
        // leave that address dangling.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            TemplatePlace place(r, std::to_string(i));
            FieldTraits<T>::Read(j[i], out[i], r);
        }
    }
    // Copies element by element rather than assigning the whole vector, so that references inside
    // it are redirected through the map. src and dst must be different vectors, because dst is
    // emptied first.
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], map);
    }
};

/// References are {"ref": "<id>"} or {"ref": "<id>", "component": "<Type>"}, or null.
template <typename T>
struct FieldTraits<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, TemplateReader& r) {
        // Clears the old target first, so a null in the template means an empty reference and the
        // field holds nothing stale until the queued lookup runs.
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) r.Fail(R"(expected {"ref": "<id>"})");
        std::string id = j["ref"].get<std::string>();
        std::string component;
        if (auto it = j.find("component"); it != j.end()) {
            if (!it->is_string()) r.Fail("a reference's \"component\" is a type name");
            component = it->get<std::string>();
        }
        // Taken now because the lookup runs later, when the reader's current place is no longer
        // this field.
        std::string where = r.Where();
        // Deferred so that a reference may name an object that comes later in the template. The
        // closure holds out and r by address, so both must outlive it unmoved; the id, component
        // and place are copied in.
        r.Defer([&out, &r, id, component, where] {
            Object* o = r.Resolve(id, component);
            // dynamic_cast of a null pointer gives null, so an id that resolves to nothing and an
            // object of the wrong type end in the same failure.
            T* typed = dynamic_cast<T*>(o);
            if (!typed)
                r.FailAt(where, "reference \"" + id + "\"" + (component.empty() ? "" : " (" + component + ")") +
                                    " does not name an object of the right kind in this template");
            out = Ref<T>(typed);
        });
    }
    // A reference to an object that was cloned too is pointed at its clone. When the map has no
    // copy of the target, or the source is empty, the reference is kept as it is.
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
        T* target = src.Get();
        Object* copy = target ? map.Find(target) : nullptr;
        dst = copy ? Ref<T>(dynamic_cast<T*>(copy)) : src;
    }
};

}  // namespace Engine
