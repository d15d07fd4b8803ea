/*
 * Fills TypeInfo entries from C++ types, so that code holding only names and untyped pointers can
 * create objects and reach their members. RegisterType adds the entry, sets its factory and runs
 * the type's Describe; the returned builder then accepts further chained calls. Each call wraps a
 * typed member or function in a lambda that casts the void pointer back to T. Only the first
 * registration of a type records anything, so repeating it does not duplicate members. Base types
 * have to be registered before the types that name them.
 */
#pragma once

#include "engine/core/Error.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

class Object;

namespace TypeBuilderDetail {
// Tells Field whether a member is a reference: void for ordinary types, the referenced type for
// Ref.
template <typename M>
struct RefTarget {
    using Type = void;
};
template <typename X>
struct RefTarget<Ref<X>> {
    using Type = X;
};
}  // namespace TypeBuilderDetail

/// Fluent description of a type: `RegisterType<Ball>("Ball").Base<Behaviour>().Field("m_Speed", &Ball::m_Speed);`
/// Classes with private fields describe themselves in a static `Describe(TypeBuilder<Self>&)`.
template <typename T>
class TypeBuilder {
public:
    /// An inactive builder (for a type already described) ignores what it is told.
    TypeBuilder(TypeInfo& info, bool active) : m_Info(info), m_Active(active) {}

    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        if (!m_Active) return *this;
        // The lookup happens now, not on first use, so registration order matters. The pointer
        // stays valid because the registry allocates each entry separately.
        m_Info.Base = TypeRegistry::Instance().Find<B>();
        if (!m_Info.Base) throw InvalidOperationError("base type of " + m_Info.Name + " is not registered");
        return *this;
    }

    // Stores one closure per operation, each holding the member pointer. FieldTraits<M> must
    // provide Read and Copy for the member's type. The object pointer given to a closure must be
    // the address of a T, since a cast from void* cannot adjust or check it.
    template <typename M>
    TypeBuilder& Field(std::string name, M T::*member, MarkList marks = {}) {
        if (!m_Active) return *this;
        FieldInfo f;
        f.Name = std::move(name);
        f.Type = typeid(M);
        f.Marks = std::move(marks);
        f.Get = [member](const void* obj) -> std::any { return static_cast<const T*>(obj)->*member; };
        // The setter keeps its own copy of the name for its error text, because `f` is moved into
        // the list below.
        std::string fieldName = f.Name;
        f.Set = [member, fieldName](void* obj, const std::any& value) {
            // any_cast needs the exact type and converts nothing: a box holding an int is refused
            // by a float field.
            const M* v = std::any_cast<M>(&value);
            if (!v) throw InvalidCastError("field " + fieldName + " cannot take a value of this type");
            static_cast<T*>(obj)->*member = *v;
        };
        f.Read = [member](void* obj, const nlohmann::json& j, TemplateReader& r) {
            FieldTraits<M>::Read(j, static_cast<T*>(obj)->*member, r);
        };
        f.Copy = [member](const void* src, void* dst, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, map);
        };
        // Compiled only for Ref members; for others AssignReference stays empty, and callers must
        // test it before calling.
        if constexpr (!std::is_void_v<typename TypeBuilderDetail::RefTarget<M>::Type>) {
            using X = typename TypeBuilderDetail::RefTarget<M>::Type;
            f.AssignReference = [member](void* obj, Object* target) {
                // A target of another type, or a null one, gives false and leaves the field
                // untouched.
                X* typed = dynamic_cast<X*>(target);
                if (!typed) return false;
                static_cast<T*>(obj)->*member = Ref<X>(typed);
                return true;
            };
        }
        m_Info.Fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& WithMark(std::shared_ptr<const Mark> mark) {
        if (m_Active) m_Info.Marks.push_back(std::move(mark));
        return *this;
    }

    TypeBuilder& Method(std::string name, std::function<std::any(T&, const std::vector<std::any>&)> fn,
                        MarkList marks = {}) {
        if (!m_Active) return *this;
        // The last, empty initializer is the setter, which methods do not have.
        m_Info.Methods.push_back({std::move(name), std::move(marks),
                                  [fn = std::move(fn)](void* obj, const std::vector<std::any>& args) {
                                      return fn(*static_cast<T*>(obj), args);
                                  },
                                  {}});
        return *this;
    }

    TypeBuilder& Property(std::string name, std::function<std::any(T&)> get, MarkList marks = {}) {
        if (!m_Active) return *this;
        // This overload leaves the setter empty, which marks the property as read-only. The
        // argument list is ignored.
        m_Info.Properties.push_back({std::move(name), std::move(marks),
                                     [get = std::move(get)](void* obj, const std::vector<std::any>&) {
                                         return get(*static_cast<T*>(obj));
                                     },
                                     {}});
        return *this;
    }

    /// A property that can be read and written; `set` throws InvalidCastError on a wrong box.
    template <typename V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set,
                          MarkList marks = {}) {
        if (!m_Active) return *this;
        MemberInfo p{std::move(name), std::move(marks),
                     [get = std::move(get)](void* obj, const std::vector<std::any>&) {
                         return std::any(get(*static_cast<const T*>(obj)));
                     },
                     {}};
        // `name` has already been moved into `p`, so the error text takes its copy from `p.Name`.
        p.Set = [set = std::move(set), propertyName = p.Name](void* obj, const std::any& value) {
            const V* v = std::any_cast<V>(&value);
            if (!v) throw InvalidCastError("property " + propertyName + " cannot take a value of this type");
            set(*static_cast<T*>(obj), *v);
        };
        m_Info.Properties.push_back(std::move(p));
        return *this;
    }

    TypeInfo& Info() { return m_Info; }

private:
    // Refers to the registry's own entry, so each call changes the registered type directly.
    TypeInfo& m_Info;
    bool m_Active;
};

/// Registers `T` under `name` (once) and returns its builder. Calls `T::Describe` when it has one.
template <typename T>
TypeBuilder<T> RegisterType(std::string name) {
    TypeRegistry& reg = TypeRegistry::Instance();
    // Must be asked before Add, which returns an existing entry without saying that it was there.
    bool fresh = reg.Find<T>() == nullptr;
    TypeInfo& info = reg.Add(std::move(name), typeid(T));
    TypeBuilder<T> builder(info, fresh);
    if (fresh) {
        // Abstract types, types without an accessible default constructor and types outside Object
        // get no factory, so CreateObject must be tested before use.
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.CreateObject = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        }
        // Describe is optional. One inherited from a base that takes the base's own builder does
        // not match and is not run again here.
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
            T::Describe(builder);
        }
    }
    return builder;
}

/// Registers the enumeration `E` under `name` (once) with its named values, so code that
/// holds only names (templates, EventItem) can find the type and parse its values.
template <typename E>
    requires std::is_enum_v<E>
TypeInfo& RegisterEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
    TypeRegistry& reg = TypeRegistry::Instance();
    const bool fresh = reg.Find<E>() == nullptr;
    TypeInfo& info = reg.Add(std::move(name), typeid(E));
    // A repeated registration leaves the first list of values unchanged, even if it passes
    // different ones.
    if (!fresh) return info;
    info.IsEnum = true;
    for (const auto& [valueName, value] : values)
        info.EnumValues.push_back({std::string(valueName), static_cast<long long>(value)});
    return info;
}

}  // namespace Engine
