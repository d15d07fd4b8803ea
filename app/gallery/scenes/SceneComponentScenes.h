#pragma once

#include "app/gallery/GalleryScene.h"

// The scene components' pages, one file each, added by AddSceneComponentScenes (SlabScene.cpp).
namespace Gallery {

void AddDragDropScene(Catalog& catalog);
void AddCaptureScenes(Catalog& catalog);

}  // namespace Gallery
