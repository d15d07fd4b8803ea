#pragma once

#include "app/gallery/GalleryScene.h"

// The component library's interface scenes, one file each, registered together.
namespace Gallery::InterfaceScenes {

Scene RecyclingList();
Scene Widgets();
Scene SmallComponents();

}  // namespace Gallery::InterfaceScenes
