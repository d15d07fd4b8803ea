/*
 * Turns hook calls into text, so that a test can compare the order of hooks across several objects
 * as one list of strings.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace TestSupport {

/// A behaviour that writes "<object>.<Hook>" into a shared journal.
class HookRecorder : public Engine::Behaviour {
public:
    // One list for the whole process: entries stay until a caller clears them, so a test should
    // start by emptying it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // Set to false to keep the repeated frame and physics entries out of the journal.
    bool RecordFrames = true;

protected:
    void Note(const char* hook) { Journal().push_back(Name() + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override {
        if (RecordFrames) Note("OnFrame");
    }
    void OnPhysicsStep() override {
        if (RecordFrames) Note("OnPhysicsStep");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace TestSupport
