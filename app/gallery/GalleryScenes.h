#pragma once

#include "app/gallery/GalleryScene.h"

namespace Gallery {

// Each library adds its scenes here: one function per library part group, in scenes/.
void AddComponentScenes(Catalog& catalog);
void AddFrameworkUiScenes(Catalog& catalog);
void AddInterfaceComponentScenes(Catalog& catalog);
void AddTweenScenes(Catalog& catalog);

}  // namespace Gallery
