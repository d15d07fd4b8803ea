/*
 * Registers the engine's component types first and then the game's: AppMain and DontdestroyMgr
 * directly under their own names, the others through the UI and scene registration functions.
 */
#include "game/core/GameTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/AppMain.h"
#include "game/core/DontdestroyMgr.h"
#include "game/ui/UITypes.h"
#include "game/scene/SceneTypes.h"

void RegisterGameTypes() {
    Engine::RegisterCoreTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterUiTypes();
    Engine::RegisterType<AppMain>("AppMain");
    Engine::RegisterType<DontdestroyMgr>("DontdestroyMgr");
    RegisterUITypes();
    RegisterSceneTypes();
}
