/*
 * Builds a configuration asset's id lookup and ordered entry list, swapping in sub-type instances
 * where the first entry's class has them. Init takes raw pointers from GetList; m_Dic and m_Datas
 * do not own what they point to, while m_Owned keeps alive the objects made by Init or handed to
 * SetDatas. Init must run before Item can find anything, as SetDatas changes the list alone.
 */
#include "game/data/Config.h"

#include "engine/core/Log.h"
#include "framework/util/TypeExtend.h"

#include <typeindex>

namespace GameConfig {

namespace {

const std::vector<IConfig*>& NoEntries() {
    static const std::vector<IConfig*> none;
    return none;
}

const Engine::TypeInfo* DescribedType(const IConfig& entry) {
    return Engine::TypeRegistry::Instance().Find(std::type_index(typeid(entry)));
}

}  // namespace

void Config<void>::Init() {
    std::vector<IConfig*> list = GetList();
    if (list.empty()) return;

    m_Dic.emplace();
    m_Datas.emplace();
    // The first entry speaks for the whole list: if it is null or its class is not described,
    // nothing is replaced.
    const Engine::TypeInfo* entryType = list.front() ? DescribedType(*list.front()) : nullptr;
    const Engine::TypeInfo* subType = nullptr;
    if (entryType) {
        std::vector<const Engine::TypeInfo*> subTypes = Vesk::Util::TypeExtend::GetSubTypes(*entryType);
        if (!subTypes.empty()) subType = subTypes.front();
    }

    for (IConfig* entry : list) {
        if (!entry) continue;
        if (subType) {
            const Engine::TypeInfo* from = DescribedType(*entry);
            std::unique_ptr<Engine::Object> made = subType->CreateObject ? subType->CreateObject() : nullptr;
            auto* replacement = dynamic_cast<IConfig*>(made.get());
            if (!replacement || !from) {
                throw Engine::InvalidOperationError("GameConfig::Config::Init: cannot make a " + subType->Name +
                                                    " in place of entry " + std::to_string(entry->id()));
            }
            // Takes ownership before `made` lets go, with nothing between that can throw, so the
            // object is neither leaked nor deleted twice.
            std::unique_ptr<IConfig> owned(replacement);
            made.release();
            // Fields are read and written at the object's own address: an entry class with a
            // base before IConfig has its IConfig part elsewhere.
            Vesk::Util::TypeExtend::OverrideValue(*from, dynamic_cast<const void*>(entry), *subType,
                                                  dynamic_cast<void*>(replacement));
            Engine::Log::Info("overrid config --->" + subType->Name);
            m_Owned.push_back(std::move(owned));
            entry = replacement;
        }
        // The id is read after the swap, so it is the replacement's. emplace keeps the first entry
        // and reports false for a repeat.
        if (!m_Dic->emplace(entry->id(), entry).second) {
            throw Engine::ArgumentError("GameConfig::Config::Init: a second entry has the id " +
                                        std::to_string(entry->id()));
        }
        m_Datas->push_back(entry);
    }
}

IConfig* Config<void>::Item(std::int32_t id) const {
    if (!m_Dic) return nullptr;
    auto found = m_Dic->find(id);
    return found == m_Dic->end() ? nullptr : found->second;
}

const std::vector<IConfig*>& Config<void>::datas() const { return m_Datas ? *m_Datas : NoEntries(); }

// No entry is freed here, so pointers still in m_Dic remain valid. A null entry keeps its place in
// the list.
void Config<void>::SetDatas(std::vector<std::unique_ptr<IConfig>> entries) {
    std::vector<IConfig*> list;
    for (auto& entry : entries) {
        list.push_back(entry.get());
        if (entry) m_Owned.push_back(std::move(entry));
    }
    m_Datas = std::move(list);
}

}  // namespace GameConfig
