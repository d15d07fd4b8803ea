/*
 * Fills the catalogue with the utility library's six scenes through one call, adding them in the
 * order written.
 */
#include "app/gallery/scenes/UtilityScenes.h"

#include "app/gallery/GalleryScenes.h"

namespace Gallery {

void AddUtilityScenePartScenes(Catalog& catalog) {
    AddEntityPoolScene(catalog);
    AddParticleSpawnerScene(catalog);
    AddSceneObjectScene(catalog);
    AddLayoutColourScene(catalog);
    AddTileMapScene(catalog);
    AddTypeStreamScene(catalog);
}

}  // namespace Gallery
