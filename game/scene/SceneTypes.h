#pragma once

/// Registers the component types of the level scene and of play for templates; idempotent.
void RegisterSceneTypes();
