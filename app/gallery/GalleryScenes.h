#pragma once

#include "app/gallery/GalleryScene.h"

namespace Gallery {

// Each library adds its scenes here: one function per library part group, in scenes/.
void AddComponentScenes(Catalog& catalog);
void AddFrameworkServiceScenes(Catalog& catalog);
void AddUtilityScenePartScenes(Catalog& catalog);
void AddUtilityCoreScenes(Catalog& catalog);
void AddFrameworkEventScenes(Catalog& catalog);

}  // namespace Gallery
