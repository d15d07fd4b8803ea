/*
 * Starts the game in two steps: creating the component installs the runtime systems and runs the
 * view hook, and its first frame runs GameMain's Init, turning any exception into a call of the
 * failure handler. Both hooks are process-wide, so the view hook must be set before the component
 * is created and the handler before its first frame. A hook left unset is skipped.
 */
#include "game/core/AppMain.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameDebug.h"
#include "game/core/GameMain.h"
#include "game/core/StartupError.h"

#include <exception>
#include <string>

namespace {

// A local static is built on first use, so a setter works even during another file's static
// initialisation.
std::function<void(const std::string&)>& OnFailed() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

std::function<void()>& InitViews() {
    static std::function<void()> init;
    return init;
}

void Fail(const std::string& why) {
    if (OnFailed()) OnFailed()(why);
}

}  // namespace

void AppMain::SetOnStartupFailed(std::function<void(const std::string&)> handler) { OnFailed() = std::move(handler); }

void AppMain::SetInitViews(std::function<void()> initViews) { InitViews() = std::move(initViews); }

void AppMain::Describe(Engine::TypeBuilder<AppMain>& b) { b.Base<Engine::Behaviour>(); }

void AppMain::InstallSystems(Engine::Runtime& runtime) {
    Engine::PhysicsWorld::Install(runtime);
    Engine::Tweens::Of(runtime);
}

void AppMain::OnCreate() {
    InstallSystems(Engine::Runtime::Get());
    Common::GameDebug::Log("AppMain: init views");
    if (InitViews()) InitViews()();
}

void AppMain::OnFirstFrame() {
    Common::GameDebug::Log("AppMain: GameMain.Init");
    // Any failure here leaves a game that cannot run: every kind is reported, not only the
    // table failures GameMain names itself.
    try {
        GameMain::Instance().Init();
    } catch (const StartupError& e) {
        // Unlike the branches below, this one writes no log line.
        Fail(e.what());
    } catch (const std::exception& e) {
        Engine::Log::Fatal(std::string("=== Start-up failed: ") + e.what() + " ===");
        Fail(e.what());
    } catch (...) {
        Engine::Log::Fatal("=== Start-up failed with an unknown error ===");
        Fail("an unknown error");
    }
}
