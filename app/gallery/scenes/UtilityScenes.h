#pragma once

#include "app/gallery/GalleryScene.h"

/// The utility library's scene parts, one scene each (app/gallery/scenes/Utility*Scene.cpp).
namespace Gallery {

void AddEntityPoolScene(Catalog& catalog);
void AddParticleSpawnerScene(Catalog& catalog);
void AddTileMapScene(Catalog& catalog);
void AddSceneObjectScene(Catalog& catalog);
void AddLayoutColourScene(Catalog& catalog);
void AddTypeStreamScene(Catalog& catalog);

}  // namespace Gallery
