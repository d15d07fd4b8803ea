/*
 * Hands the catalog the recycling list, the widgets and the small components, in that order.
 */
#include "app/gallery/scenes/InterfaceScenes.h"

#include "app/gallery/GalleryScenes.h"

namespace Gallery {

void AddInterfaceComponentScenes(Catalog& catalog) {
    catalog.Add(InterfaceScenes::RecyclingList());
    catalog.Add(InterfaceScenes::Widgets());
    catalog.Add(InterfaceScenes::SmallComponents());
}

}  // namespace Gallery
