#include "game/core/AppMain.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GameDebug.h"
#include "game/core/GameMain.h"
#include "game/core/StartupError.h"

namespace {

std::function<void(const std::string&)>& OnFailed() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

std::function<void()>& InitViews() {
    static std::function<void()> init;
    return init;
}

}  // namespace

void AppMain::SetOnStartupFailed(std::function<void(const std::string&)> handler) { OnFailed() = std::move(handler); }

void AppMain::SetInitViews(std::function<void()> initViews) { InitViews() = std::move(initViews); }

void AppMain::Describe(Engine::TypeBuilder<AppMain>& b) { b.Base<Engine::Behaviour>(); }

void AppMain::OnCreate() {
    Common::GameDebug::Log("AppMain: init views");
    if (InitViews()) InitViews()();
}

void AppMain::OnFirstFrame() {
    Common::GameDebug::Log("AppMain: GameMain.Init");
    try {
        GameMain::Instance().Init();
    } catch (const StartupError& e) {
        if (OnFailed()) OnFailed()(e.what());
    }
}
