#pragma once

/// Registers every component type of the game (and the engine's) for templates; idempotent.
void RegisterGameTypes();
