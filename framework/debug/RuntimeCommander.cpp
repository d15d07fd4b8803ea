/*
 * Offers a few engine-wide actions as commands that can be called by name. The list of names sets
 * what is shown and in which order, while the table ties each name to a method and its parameter
 * names. Bad arguments are reported by throwing, which the panel turns into its failed outcome.
 */
#include "framework/debug/RuntimeCommander.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StoredSettings.h"
#include "framework/debug/DebugCommandTable.h"

namespace Vesk {

void RuntimeCommander::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused too; `scale < 0` would let it
    // through.
    if (!(scale >= 0)) throw Engine::ArgumentOutOfRangeError("a time scale is 0 or more");
    Engine::Runtime::Get().GetTime().SetTimeScale(scale);
}

void RuntimeCommander::LoadScene(std::string path) {
    if (!Engine::Runtime::Get().LoadScene(path)) throw Engine::ArgumentError("no scene '" + path + "'");
}

void RuntimeCommander::SetStoredInt(std::string key, std::int32_t value) {
    Engine::StoredSettings::Instance().SetInt(key, value);
}

void RuntimeCommander::SetStoredString(std::string key, std::string value) {
    Engine::StoredSettings::Instance().SetString(key, value);
}

void RuntimeCommander::Log(std::string message) { Engine::Log::Info("debug panel: " + message); }

std::vector<std::string> RuntimeCommander::GetCommands() {
    return {"SetTimeScale", "LoadScene", "SetStoredInt", "SetStoredString", "Log"};
}

const DebugCommandTable& RuntimeCommander::Operations() const {
    // Built once, on the first call. A name listed by GetCommands but not added here is skipped by
    // the panel with a warning.
    static const DebugCommandTable table = [] {
        DebugCommandTable t;
        t.Add("SetTimeScale", &RuntimeCommander::SetTimeScale, {"scale"}, "Time scale");
        t.Add("LoadScene", &RuntimeCommander::LoadScene, {"path"}, "Load scene");
        t.Add("SetStoredInt", &RuntimeCommander::SetStoredInt, {"key", "value"}, "Stored number");
        t.Add("SetStoredString", &RuntimeCommander::SetStoredString, {"key", "value"}, "Stored text");
        t.Add("Log", &RuntimeCommander::Log, {"message"});
        return t;
    }();
    return table;
}

void RuntimeCommander::Describe(Engine::TypeBuilder<RuntimeCommander>& b) { b.Base<Engine::Behaviour>(); }

}  // namespace Vesk
