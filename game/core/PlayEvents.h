#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

/// What happens in play, raised where it happens for listeners that only follow the game
/// (its sounds). No rule reads them back, so a listener cannot change how a run plays.
/// Main thread only.
class PlayEvents : public Singleton<PlayEvents> {
public:
    /// A ball left the launcher.
    Engine::Event<void()> Launched;
    /// A ball met a wall or a block at `speed` (world units a second, relative to it).
    Engine::Event<void(float speed)> Rebounded;
    /// A ball passed through a split block.
    Engine::Event<void()> Split;
    /// A hole took a ball: it sank and the hole is filled.
    Engine::Event<void()> Potted;
    /// The result view opened on a level won or failed.
    Engine::Event<void(bool won)> LevelEnded;
};
