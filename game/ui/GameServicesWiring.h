#pragma once

/// Connects the game spine to the layers above it: AppMain initialises the UIManager,
/// GameMain opens views through it, and the views reach the level scene. Call once before
/// the start-up scene loads.
void RegisterGameServices();
