/*
 * Tile without behaviour of its own; it only describes the base's fields.
 */
#pragma once

#include "game/gameplay/GroundBlockItemBase.h"

/// The plain tile.
class GroundBlockNoHoleItem : public GroundBlockItemBase {
public:
    static void Describe(Engine::TypeBuilder<GroundBlockNoHoleItem>& b) { b.Base<GroundBlockItemBase>(); }
};
