#pragma once

struct GameServices;

/// Connects the game spine to the layers above it: AppMain initialises the UIManager,
/// GameMain opens views through it and builds and clears levels through the scene pool.
/// Call once before the start-up scene loads.
void RegisterGameServices();
/// Only the level seams (BuildLevel, ClearLevel) of `services`, on the scene pool.
void WireLevelServices(GameServices& services);
