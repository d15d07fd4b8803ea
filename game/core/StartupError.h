#pragma once

#include "engine/core/Error.h"

/// Start-up could not finish (a start-up table did not load); the game must not go on.
/// GameMain::Init has already written the message to the engine log; the app turns the
/// error into a non-zero exit.
class StartupError : public Engine::Error {
public:
    using Engine::Error::Error;
};
