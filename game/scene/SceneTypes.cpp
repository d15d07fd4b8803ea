/*
 * Binds the component types of the level scene and of play to the names they are registered under.
 * RegisterSceneTypes first has the engine register its physics types, then goes through the game's
 * own: pool and scene classes, launcher, blocks, table, effects, vibration and sound. A component
 * that templates are to use needs an entry here.
 */
#include "game/scene/SceneTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/BlockItem.h"
#include "game/gameplay/ColliderTriggerEffectController.h"
#include "game/gameplay/EffectController.h"
#include "game/gameplay/GameSoundCtrl.h"
#include "game/gameplay/GroundBlockHoleItem.h"
#include "game/gameplay/GroundBlockNoHoleItem.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/gameplay/SplitBlockItem.h"
#include "game/gameplay/TableController.h"
#include "game/gameplay/VibrationController.h"
#include "game/scene/CameraChildrenCtrl.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectBase.h"
#include "game/scene/SceneObjectCtrl.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/scene/TargetChildObject.h"

void RegisterSceneTypes() {
    using Engine::RegisterType;
    Engine::RegisterPhysicsTypes();
    // The string is separate from the C++ name: renaming a class leaves its registered name as it
    // was until the string is changed too.
    RegisterType<SceneObjectsPool>("SceneObjectsPool");
    RegisterType<LevelSceneBase>("LevelSceneBase");
    RegisterType<LevelScene>("LevelScene");
    RegisterType<SceneObjectBase>("SceneObjectBase");
    // Declared through SceneObjectCtrl.h, which includes its base's header, so that include serves
    // both generator types.
    RegisterType<SceneObjectCtrlBase>("SceneObjectCtrlBase");
    RegisterType<SceneObjectCtrl>("SceneObjectCtrl");
    RegisterType<OthersCtrlBase>("OthersCtrlBase");
    RegisterType<CameraChildrenCtrl>("CameraChildrenCtrl");
    RegisterType<TargetChildObject>("TargetChildObject");
    RegisterType<LauncherObjectsCtrl>("LauncherObjectsCtrl");
    RegisterType<LauncherObject>("LauncherObject");
    RegisterType<BallLauncherController>("BallLauncherController");
    RegisterType<BlockMotion>("BlockMotion");
    RegisterType<BlockItem>("BlockItem");
    RegisterType<SplitBlockItem>("SplitBlockItem");
    RegisterType<GroundBlockItemBase>("GroundBlockItemBase");
    RegisterType<GroundBlockNoHoleItem>("GroundBlockNoHoleItem");
    RegisterType<GroundBlockHoleItem>("GroundBlockHoleItem");
    RegisterType<TableController>("TableController");
    RegisterType<EffectController>("EffectController");
    RegisterType<ColliderTriggerEffectController>("ColliderTriggerEffectController");
    // Registered by its bare class name, without the namespaces, so that name must stay unique
    // among the registered types.
    RegisterType<Pinefold::Tumblepot::Vibration::VibrationController>("VibrationController");
    RegisterType<GameSoundCtrl>("GameSoundCtrl");
}
