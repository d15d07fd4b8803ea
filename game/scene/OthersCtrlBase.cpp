/*
 * Connects four game messages to the virtual handlers of a derived class. The first frame
 * registers the listeners and destruction removes them, both through Listen.
 */
#include "game/scene/OthersCtrlBase.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"

void OthersCtrlBase::Describe(Engine::TypeBuilder<OthersCtrlBase>& b) { b.Base<Engine::Behaviour>(); }

void OthersCtrlBase::Listen(bool on) {
    // Calls through the vtable, so each listener runs the concrete class's override.
    struct Entry {
        std::string_view Name;
        void (OthersCtrlBase::*Method)(const std::any&);
    };
    // One table serves both directions, so what is registered and what is removed cannot drift
    // apart.
    const Entry entries[] = {{MsgName::GameStart, &OthersCtrlBase::OnGameStart},
                             {MsgName::GameOver, &OthersCtrlBase::OnGameOver},
                             {MsgName::GameExit, &OthersCtrlBase::OnGameExit},
                             {MsgName::GameComplete, &OthersCtrlBase::OnGameComplete}};
    MsgDispather& bus = MsgDispather::Instance();
    for (const Entry& e : entries) {
        if (on) {
            bus.RegistMsg(e.Name, MsgDispather::Listener(this, e.Method));
        } else {
            // No listener is stored: an equal one is built again from the same object and method.
            bus.UnRegistMsg(e.Name, MsgDispather::Listener(this, e.Method));
        }
    }
}

void OthersCtrlBase::OnFirstFrame() { Listen(true); }

void OthersCtrlBase::OnDestroy() { Listen(false); }
