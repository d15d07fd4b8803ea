/*
 * Gives typed access to an asset whose entries are held as IConfig pointers. Lookups walk datas()
 * and pass entries through As, which checks the type at run time. The "OrLast" lookups first call
 * RequireEntries, because their fallback reads an end of the list and that is undefined on an
 * empty one.
 */
#pragma once

// The member templates of GameConfig::Config<T>; included by Config.h.
#include "game/data/Config.h"

#include <algorithm>
#include <string>

namespace GameConfig {

// A null entry passes through as null, while an entry of another class throws, so callers have to
// test only for null.
template <typename T>
T* Config<T>::As(IConfig* entry) {
    if (!entry) return nullptr;
    T* typed = dynamic_cast<T*>(entry);
    if (!typed) {
        throw Engine::InvalidCastError("GameConfig::Config: entry " + std::to_string(entry->id()) +
                                       " is not of the asset's entry type");
    }
    return typed;
}

template <typename T>
void Config<T>::RequireEntries(const char* operation) const {
    if (Count() == 0)
        throw Engine::InvalidOperationError(std::string("GameConfig::Config::") + operation + ": the asset has no entries");
}

template <typename T>
std::vector<T*> Config<T>::Entries() const {
    std::vector<T*> out;
    for (IConfig* entry : datas()) out.push_back(As(entry));
    return out;
}

template <typename T>
T* Config<T>::GetOrLast(std::int32_t id) const {
    RequireEntries("GetOrLast");
    // An unknown id is not an error here: the last entry stands in for it, so compare the result's
    // id() when an exact match matters.
    if (T* found = Item(id)) return found;
    return As(datas().back());
}

template <typename T>
template <typename F>
T* Config<T>::FindOrLast(F&& func) const {
    RequireEntries("FindOrLast");
    // Null entries are skipped without calling `func`. The scan stops at the first match, so an
    // entry of the wrong class further on goes unnoticed.
    for (IConfig* entry : datas())
        if (T* typed = As(entry); typed && func(*typed)) return typed;
    return As(datas().back());
}

template <typename T>
template <typename F>
T* Config<T>::SelectFirstOrLast(F&& selecter, bool Reverse) const {
    RequireEntries("SelectFirstOrLast");
    const std::vector<IConfig*>& list = datas();
    if (!Reverse) {
        for (IConfig* entry : list)
            if (T* typed = As(entry); typed && selecter(*typed)) return typed;
        return As(list.back());
    }
    // The fallback is the entry visited last in either direction: for entries A, B, C with no
    // match, a forward scan gives C and a reverse scan gives A.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (T* typed = As(*it); typed && selecter(*typed)) return typed;
    return As(list.front());
}

template <typename T>
template <typename F>
std::vector<T*> Config<T>::FindItems(F&& func, bool Reverse) const {
    std::vector<T*> out;
    for (IConfig* entry : datas())
        if (T* typed = As(entry); typed && func(*typed)) out.push_back(typed);
    // Reversed after the scan, so `func` still sees the entries in datas() order whatever the
    // flag.
    if (Reverse) std::reverse(out.begin(), out.end());
    return out;
}

template <typename T>
std::vector<IConfig*> Config<T>::GetList() {
    std::vector<IConfig*> list;
    // The list only borrows its pointers; ownership stays with Stored().
    for (const auto& entry : Stored()) list.push_back(entry.get());
    return list;
}

}  // namespace GameConfig
