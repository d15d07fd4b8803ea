#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/util/Singleton.h"
#include "game/data/Config.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

/// Loads configuration assets by class name, optionally in a numbered version, prepares each
/// once and hands it out by type for the rest of the process.
class ConfigManager : public Vesk::Util::Singleton<ConfigManager> {
public:
    /// The asset of class `type` at resource `path`, or null when there is none.
    using Loader = std::function<std::unique_ptr<GameConfig::Config<>>(const Engine::TypeInfo& type,
                                                                        const std::string& path)>;

    /// Reached through Instance(); a separate manager keeps its own assets.
    ConfigManager();

    /// The version tried first when greater than 0: "Configs/<ClassName><VersionID>".
    static std::int32_t VersionID;

    /// The prepared asset for the configuration class `type`, or null when there is none (a
    /// missing or unreadable asset, logged by the reader). An asset whose Init fails throws
    /// Engine::InvalidOperationError naming the class, the version and the fault; it is not
    /// kept, so the next call tries again.
    GameConfig::Config<>* GetConfig(const Engine::TypeInfo& type);
    /// GetConfig of T as T; null when missing or of another class. Throws
    /// Engine::ArgumentError when T is not described in the type registry.
    template <typename T>
    T* GetConfig() {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find<T>();
        if (!type) throw Engine::ArgumentError("ConfigManager::GetConfig: the configuration class is not described");
        return dynamic_cast<T*>(GetConfig(*type));
    }

    /// Where assets come from; the resources' JSON assets by default.
    void SetLoader(Loader loader);
    /// Forgets every loaded asset (tests and tools).
    void Clear() { configs.clear(); }

private:
    std::unordered_map<const Engine::TypeInfo*, std::unique_ptr<GameConfig::Config<>>> configs;
    Loader m_Loader;
};
