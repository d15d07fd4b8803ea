/*
 * Registers a graphic that adds no fields to its base.
 */
#include "game/ui/NoDrawGraphic.h"

#include "engine/core/TypeBuilder.h"

namespace UI {

void NoDrawGraphic::Describe(Engine::TypeBuilder<NoDrawGraphic>& b) { b.Base<Engine::Graphic>(); }

}  // namespace UI
