#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace Engine {

/// Bookkeeping of the GPU copies of engine objects (meshes, textures), free of GL so it can
/// be tested. A copy is keyed by its owner's handle, so an object made where a freed one
/// was is never mistaken for it, and remembers the owner's content version, so any change
/// uploads again. Copies whose owner is gone are pruned and handed to the caller to free.
template <class Gpu>
class GpuCache {
public:
    struct Use {
        Gpu& Resource;
        bool Upload;  ///< new, or the owner's version moved since the last upload
    };

    /// The copy for `owner` holding content `version`.
    Use Get(const Object& owner, std::uint64_t version) {
        auto [it, added] = m_Entries.try_emplace(Key(owner.Handle()));
        Entry& e = it->second;
        e.Owner = owner.Handle();
        const bool upload = added || e.Version != version;
        e.Version = version;
        return {e.Resource, upload};
    }

    /// Frees (through `release(Gpu&)`) and forgets every copy whose owner no longer exists;
    /// returns how many went.
    template <class Release>
    std::size_t Prune(Release&& release) {
        std::size_t pruned = 0;
        for (auto it = m_Entries.begin(); it != m_Entries.end();) {
            if (Object::ResolveAny(it->second.Owner)) {
                ++it;
                continue;
            }
            release(it->second.Resource);
            it = m_Entries.erase(it);
            ++pruned;
        }
        return pruned;
    }

    /// Frees every copy.
    template <class Release>
    void Clear(Release&& release) {
        for (auto& [key, e] : m_Entries) release(e.Resource);
        m_Entries.clear();
    }

    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        ObjectHandle Owner;
        std::uint64_t Version = 0;
        Gpu Resource{};
    };
    static std::uint64_t Key(ObjectHandle h) { return (std::uint64_t{h.Index} << 32) | h.Generation; }

    std::unordered_map<std::uint64_t, Entry> m_Entries;
};

}  // namespace Engine
