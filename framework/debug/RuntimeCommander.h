#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "framework/debug/IDebugCommander.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vesk {

class DebugCommandTable;

/// The commands every program has: time scale, scene loads, stored settings and a log line.
/// What `tumblepot --debug-panel` and `tumblepot gallery --debug-panel` list.
class RuntimeCommander : public Engine::Behaviour, public IDebugCommander {
public:
    void SetTimeScale(float scale);
    /// A scene resource path such as "Scenes/Main".
    void LoadScene(std::string path);
    void SetStoredInt(std::string key, std::int32_t value);
    void SetStoredString(std::string key, std::string value);
    void Log(std::string message);

    std::vector<std::string> GetCommands() override;
    void OnShow() override {}
    void OnHide() override {}
    const DebugCommandTable& Operations() const override;

    static void Describe(Engine::TypeBuilder<RuntimeCommander>& b);
};

}  // namespace Vesk
