#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/scene/LevelSceneBase.h"

class BallLauncherController;

/// The root of every level template: hands the ground parent to the level analysis and
/// initialises the level's launcher.
class LevelScene : public LevelSceneBase {
public:
    /// Clears the split tips, lays out the ground of the current level and initialises the
    /// launcher. False (logged) when the level has no launcher.
    bool Init() override;
    void Reset();

    BallLauncherController* Launcher() const;

    static void Describe(Engine::TypeBuilder<LevelScene>& b);

private:
    // Templates can name objects, not transforms: these are the objects whose transforms
    // are meant.
    Engine::Ref<Engine::SceneObject> m_GroundParent;
    Engine::Ref<Engine::SceneObject> m_LauncherParent;
    Engine::Ref<BallLauncherController> m_BallLauncher;
};
