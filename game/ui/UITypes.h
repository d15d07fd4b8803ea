#pragma once

/// Registers the component types of the game's interface for templates; idempotent.
void RegisterUITypes();
