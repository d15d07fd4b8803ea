#pragma once

#include "app/gallery/GalleryScene.h"

namespace Gallery {

// Each library adds its scenes here: one function per library part group, in scenes/.
void AddComponentScenes(Catalog& catalog);
void AddFrameworkServiceScenes(Catalog& catalog);
void AddUtilityScenePartScenes(Catalog& catalog);
void AddUtilityCoreScenes(Catalog& catalog);
void AddFrameworkEventScenes(Catalog& catalog);
// The slab, drag and drop, path following, captures and the camera view (scenes/SlabScene.cpp).
void AddSceneComponentScenes(Catalog& catalog);
void AddFrameworkUiScenes(Catalog& catalog);
void AddInterfaceComponentScenes(Catalog& catalog);
void AddTweenScenes(Catalog& catalog);
void AddFrameworkComponentScenes(Catalog& catalog);

}  // namespace Gallery
