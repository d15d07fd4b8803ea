#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

/// A behaviour that writes every hook it gets into its own life story, kept after it is
/// freed, and runs `Act(hook)` so a test can make any hook do harm.
class LifeProbe : public Engine::Behaviour {
public:
    enum class Hook { Create, Enable, FirstFrame, PhysicsStep, Frame, LateFrame, Disable, Destroy };

    struct Story {
        std::string Name;
        std::vector<Hook> Hooks;
        bool HookWhileGone = false;  // a hook other than OnDisable/OnDestroy ran while marked for destroy
    };

    using Action = std::function<void(LifeProbe&, Hook)>;

    explicit LifeProbe(Action act = {}, bool armed = true)
        : Act(std::move(act)), Armed(armed), m_Id(static_cast<int>(Stories().size())) {
        Stories().push_back({});
        ++Count();
    }

    static std::vector<Story>& Stories() {
        static std::vector<Story> stories;
        return stories;
    }
    /// Runs on every hook after it is written down.
    Action Act;
    /// For acts that should wait until the test has set the stage.
    bool Armed;

    /// Empty when the story is a valid life: OnCreate once before anything; OnEnable and
    /// OnDisable alternate; frame hooks only while enabled; OnFirstFrame at most once;
    /// OnDestroy once, after the last OnDisable, and last; and with `ended`, OnDestroy came
    /// if OnCreate did.
    static std::string Check(const Story& s, bool ended) {
        enum { New, Created, Enabled, Dead } state = New;
        int firstFrames = 0;
        for (std::size_t i = 0; i < s.Hooks.size(); ++i) {
            const Hook h = s.Hooks[i];
            const std::string at = s.Name + " hook " + std::to_string(i) + " (" + HookName(h) + ")";
            if (state == Dead) return at + " after OnDestroy";
            switch (h) {
                case Hook::Create:
                    if (state != New) return at + ": OnCreate twice";
                    state = Created;
                    break;
                case Hook::Enable:
                    if (state != Created) return at + ": OnEnable while not created-and-disabled";
                    state = Enabled;
                    break;
                case Hook::Disable:
                    if (state != Enabled) return at + ": OnDisable without OnEnable";
                    state = Created;
                    break;
                case Hook::Destroy:
                    if (state != Created) return at + ": OnDestroy while enabled or never created";
                    state = Dead;
                    break;
                case Hook::FirstFrame:
                    if (++firstFrames > 1) return at + ": OnFirstFrame twice";
                    [[fallthrough]];
                default:
                    if (state != Enabled) return at + ": frame hook while not enabled";
            }
        }
        if (s.HookWhileGone) return s.Name + ": a hook ran while it was marked for destroy";
        if (ended && state != New && state != Dead) return s.Name + ": created but never destroyed";
        return {};
    }

    static const char* HookName(Hook h) {
        static const char* names[] = {"OnCreate", "OnEnable",    "OnFirstFrame", "OnPhysicsStep",
                                      "OnFrame",  "OnLateFrame", "OnDisable",    "OnDestroy"};
        return names[static_cast<int>(h)];
    }

    /// Probes not yet freed.
    static int Alive() { return Count(); }

    ~LifeProbe() override { --Count(); }

protected:
    void OnCreate() override { Note(Hook::Create); }
    void OnEnable() override { Note(Hook::Enable); }
    void OnFirstFrame() override { Note(Hook::FirstFrame); }
    void OnPhysicsStep() override { Note(Hook::PhysicsStep); }
    void OnFrame() override { Note(Hook::Frame); }
    void OnLateFrame() override { Note(Hook::LateFrame); }
    void OnDisable() override { Note(Hook::Disable); }
    void OnDestroy() override { Note(Hook::Destroy); }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
    void Note(Hook h) {
        Story& s = Stories()[static_cast<std::size_t>(m_Id)];
        s.Name = Name();
        s.Hooks.push_back(h);
        if (IsPendingDestroy() && h != Hook::Disable && h != Hook::Destroy) s.HookWhileGone = true;
        // A copy runs: the act may free this probe, and the function with it.
        if (Act) {
            const Action act = Act;
            act(*this, h);
        }
    }
    int m_Id;
};

}  // namespace TestSupport
