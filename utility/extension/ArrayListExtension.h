#pragma once

#include "engine/core/Error.h"
#include "utility/extension/ComparerUtil.h"
#include "utility/extension/ListExtension.h"

#include <algorithm>
#include <any>
#include <optional>
#include <vector>

namespace Orlo::Extension {

/// An untyped list: slots of any type, a slot may be empty.
using ArrayList = std::vector<std::any>;

/// Functions over untyped lists. The untyped forms answer an empty std::any for nothing;
/// the typed forms (First<T>, ...) answer an empty optional for nothing or an empty slot
/// and raise InvalidCastError for a slot of another type.
namespace ArrayListExtension {

inline RandomEngine& Generator() {
    static RandomEngine engine = MakeClockSeededEngine();
    return engine;
}

inline bool IsNullOrEmpty(const ArrayList* list) { return list == nullptr || list->empty(); }
inline bool IsNullOrEmpty(const ArrayList& list) { return list.empty(); }
inline bool IsEmpty(const ArrayList* list) {
    if (list == nullptr) throw Engine::ArgumentNullError("arrayList");
    return list->empty();
}
inline bool IsEmpty(const ArrayList& list) { return list.empty(); }

inline std::any First(const ArrayList& list) { return list.empty() ? std::any() : list.front(); }
inline std::any Last(const ArrayList& list) { return list.empty() ? std::any() : list.back(); }
inline std::any Random(const ArrayList& list, RandomEngine& rng = Generator()) {
    return list.empty() ? std::any() : list[NextIndex(rng, list.size())];
}

namespace Detail {
template <typename T>
std::optional<T> As(const std::any& slot) {
    if (!slot.has_value()) return std::nullopt;
    if (const T* value = std::any_cast<T>(&slot)) return *value;
    throw Engine::InvalidCastError(std::string("The element is a ") + slot.type().name() + ", not a " +
                                   typeid(T).name());
}
}  // namespace Detail

template <typename T>
std::optional<T> First(const ArrayList& list) { return Detail::As<T>(First(list)); }
template <typename T>
std::optional<T> Last(const ArrayList& list) { return Detail::As<T>(Last(list)); }
template <typename T>
std::optional<T> Random(const ArrayList& list, RandomEngine& rng = Generator()) {
    return Detail::As<T>(Random(list, rng));
}

inline ArrayList& RandSort(ArrayList& list, RandomEngine& rng = Generator()) {
    ListExtension::Detail::Shuffle(list.begin(), list.end(), rng);
    return list;
}
/// Sorts in place with the comparer objects (unstable).
inline ArrayList& SortAsc(ArrayList& list, std::vector<KeyGetter<std::any>> keyGetters) {
    std::sort(list.begin(), list.end(), AscComparer<std::any>(std::move(keyGetters)));
    return list;
}
inline ArrayList& SortDesc(ArrayList& list, std::vector<KeyGetter<std::any>> keyGetters) {
    std::sort(list.begin(), list.end(), DescComparer<std::any>(std::move(keyGetters)));
    return list;
}
inline ArrayList& Sort(ArrayList& list, std::vector<CustomKeyGetter<std::any>> keyGetters) {
    std::sort(list.begin(), list.end(), CustomComparer<std::any>(std::move(keyGetters)));
    return list;
}

}  // namespace ArrayListExtension
}  // namespace Orlo::Extension
