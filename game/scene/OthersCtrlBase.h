#pragma once

#include "engine/core/Behaviour.h"

#include <any>

/// Base of components that react to GameStart, GameOver, GameExit and GameComplete: they
/// listen from their first frame until they are destroyed.
class OthersCtrlBase : public Engine::Behaviour {
public:
    virtual void OnGameStart(const std::any& param) = 0;
    virtual void OnGameOver(const std::any& param) = 0;
    virtual void OnGameExit(const std::any& param) = 0;
    virtual void OnGameComplete(const std::any& param) = 0;

    static void Describe(Engine::TypeBuilder<OthersCtrlBase>& b);

protected:
    /// Overrides must call these to keep the registration.
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
};
