#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <vector>

/// The binary form of values and registered objects used to copy and restore them.
/// Values: bool, the 8- to 64-bit integers, float, double, std::string, Decimal and vectors
/// of these. Objects: a type of the engine's registry with a factory, each field of which
/// holds such a value. The bytes open with a magic number and a version.
///
/// Reading trusts nothing: every length and count is checked against the bytes left (and
/// a fixed bound), only registered types are created, and nesting follows the expected
/// type's shape, so it is never deeper than object, list, value. Bytes that hold a value or
/// object of another type raise InvalidCastError; corrupt or truncated bytes FormatError.
/// Either way no object comes back half read.
namespace Orlo::Extension::BinaryObjectFormat {

using Bytes = std::span<const uint8_t>;

/// InvalidOperationError for a type not registered, without a factory, or with a field of
/// a type this form cannot hold.
std::vector<uint8_t> ToBytes(const Engine::Object& obj);
/// ArgumentError for a type this form cannot hold.
std::vector<uint8_t> ToBytesAny(const std::any& value);

std::any FromBytesAny(Bytes bytes, std::type_index type);
std::unique_ptr<Engine::Object> FromBytesObject(Bytes bytes, const Engine::TypeInfo& expected);

template <typename T>
std::vector<uint8_t> ToBytes(const T& value) {
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        return ToBytes(static_cast<const Engine::Object&>(value));
    } else {
        return ToBytesAny(std::any(value));
    }
}

/// A registered object type comes back as std::unique_ptr<T>, a value as T.
template <typename T>
auto FromBytes(Bytes bytes) {
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        const Engine::TypeInfo* expected = Engine::TypeRegistry::Instance().Find<T>();
        if (!expected) throw Engine::InvalidCastError("the requested type is not a registered type");
        std::unique_ptr<Engine::Object> obj = FromBytesObject(bytes, *expected);
        T* typed = dynamic_cast<T*>(obj.get());
        if (!typed) throw Engine::InvalidCastError("the bytes hold an object of another type");
        obj.release();
        return std::unique_ptr<T>(typed);
    } else {
        return std::any_cast<T>(FromBytesAny(bytes, typeid(T)));
    }
}

}  // namespace Orlo::Extension::BinaryObjectFormat
