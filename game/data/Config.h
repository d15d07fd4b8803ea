#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/IConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace GameConfig {

class ConfigAssetReader;

/// A configuration asset: a list of entries with integer ids. `Config<>` is the untyped
/// asset, `Config<T>` the typed one that concrete configuration classes derive from.
template <typename T = void>
class Config;

template <>
class Config<void> : public Engine::Object {
public:
    /// Builds the id lookup and the entry list from GetList(); does nothing for an empty
    /// list. When the first entry's class has described sub-types, every entry is replaced by
    /// an instance of the first one carrying the entry's field values. Throws
    /// Engine::ArgumentError for a second entry with the same id.
    void Init();

    /// Entries in `datas`; 0 before Init.
    int Count() const { return m_Datas ? static_cast<int>(m_Datas->size()) : 0; }
    /// The entry with `id`, or null.
    IConfig* Item(std::int32_t id) const;
    /// The entries in order (none before Init).
    const std::vector<IConfig*>& datas() const;
    /// Replaces the entry list with entries the asset then owns; the id lookup stays.
    void SetDatas(std::vector<std::unique_ptr<IConfig>> entries);
    std::vector<IConfig*>::const_iterator begin() const { return datas().begin(); }
    std::vector<IConfig*>::const_iterator end() const { return datas().end(); }

    /// The entries as the concrete asset stores them.
    virtual std::vector<IConfig*> GetList() = 0;
    /// The described entry type the asset reader makes.
    virtual const Engine::TypeInfo* EntryType() const = 0;

protected:
    /// Entries read from the asset file, in file order.
    const std::vector<std::unique_ptr<IConfig>>& Stored() const { return m_Stored; }

private:
    friend class ConfigAssetReader;

    std::optional<std::unordered_map<std::int32_t, IConfig*>> m_Dic;
    std::optional<std::vector<IConfig*>> m_Datas;
    std::vector<std::unique_ptr<IConfig>> m_Stored;
    std::vector<std::unique_ptr<IConfig>> m_Owned;  // replacements made by Init, entries given to SetDatas
};

template <typename T>
class Config : public Config<void> {
public:
    /// Null entries (from SetDatas) are passed over by the searches below; a non-null
    /// entry that is not a T throws Engine::InvalidCastError.
    T* Item(std::int32_t id) const { return As(Config<void>::Item(id)); }
    /// The entries as T, in order.
    std::vector<T*> Entries() const;
    /// The entry with `id`, else the last entry. Throws Engine::InvalidOperationError when empty.
    T* GetOrLast(std::int32_t id) const;
    template <typename F>
    T* FindOrLast(F&& func) const;
    /// Forward: the first match from the front, else the last entry; `Reverse`: the first
    /// match from the back, else the first entry.
    template <typename F>
    T* SelectFirstOrLast(F&& selecter, bool Reverse = false) const;
    /// Every match, front to back, or back to front with `Reverse`.
    template <typename F>
    std::vector<T*> FindItems(F&& func, bool Reverse = false) const;

    std::vector<IConfig*> GetList() override;
    const Engine::TypeInfo* EntryType() const override { return Engine::TypeRegistry::Instance().Find<T>(); }

private:
    static T* As(IConfig* entry);
    void RequireEntries(const char* operation) const;
};

}  // namespace GameConfig

#include "game/data/ConfigTyped.h"
