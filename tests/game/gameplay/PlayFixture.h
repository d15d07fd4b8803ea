#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/AppMain.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameMain.h"
#include "game/core/GameTypes.h"
#include "game/core/MsgDispather.h"
#include "game/core/MsgName.h"
#include "game/core/ResultInfo.h"
#include "game/data/StaticDataReader.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/gameplay/LauncherObject.h"
#include "game/gameplay/LauncherObjectsCtrl.h"
#include "game/gameplay/LevelInfoAnalysis.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/GameServicesWiring.h"
#include "tests/game/core/FreshSingletons.h"
#include "tests/support/FrameStep.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace PlayTest {

using TestSupport::Frame;

/// The shipped resources with their levels replaced by the fixture levels and tables of
/// tests/game/fixtures, in a temporary folder made once per run and removed at its end.
inline const std::filesystem::path& PlayRoot() {
    struct Folder {
        std::filesystem::path Path;
        Folder() {
            namespace fs = std::filesystem;
            const fs::path here = fs::path(__FILE__).parent_path();
            const fs::path repo = here.parent_path().parent_path().parent_path();
            Path = fs::temp_directory_path() / ("tumblepot_play_" + std::to_string(::getpid()));
            fs::remove_all(Path);
            fs::copy(repo / "resources", Path, fs::copy_options::recursive);
            // Only the fixture levels: the shipped ones come and go as levels are authored.
            fs::remove_all(Path / "Config" / "Level");
            fs::remove_all(Path / "Prefabs" / "Level");
            fs::copy(here.parent_path() / "fixtures", Path,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(Path, ec);
        }
    };
    static const Folder folder;
    return folder.Path;
}

/// The shipped resources, as the game reads them.
inline std::filesystem::path ShippedRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "resources";
}

/// A headless game on the fixture resources: camera, pool, tables, physics; levels are
/// built and played by pointer messages sent as the main view sends them.
class Play : public FreshSingletons {
protected:
    void SetUp() override {
        m_PreviousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(ResourcesRoot());
        RegisterGameTypes();
        ASSERT_TRUE(Engine::Layers::Load()) << log.Joined();
        m_PreviousHaptics = Engine::Haptics::SetCurrent(std::make_unique<Engine::RecordingHaptics>());
        rt.emplace();
        AppMain::InstallSystems(*rt);
        Engine::SceneObject* cam = Engine::SceneObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 0});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        auto& camera = cam->AddComponent<Engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(9.2f);
        Engine::SceneObject* poolRoot = Engine::SceneObject::Create("ScenePool");
        Engine::SceneObject::Create("SceneObjectsPool", &poolRoot->GetTransform())->AddComponent<SceneObjectsPool>();

        GameServices services;
        services.OpenView = [this](UIViewFlag flag, const std::any& param, UIViewType) {
            if (flag != UIViewFlag::ui_game_result) return;
            if (const auto* info = std::any_cast<UI::ResultInfo>(&param)) result = *info;
        };
        WireLevelServices(services);
        GameMain::Instance().SetServices(std::move(services));
        auto& data = GameMain::Instance().StaticData();
        data.SetReader(std::make_unique<Common::Data::StaticDataReader>());
        ASSERT_TRUE(data.LoadStartupTables().empty()) << log.Joined();
        data.MarkInitialized();
        GameDataMgr::Instance().Init();
        Pool().Preload();
    }

    void TearDown() override {
        rt.reset();
        Engine::Layers::Reset();
        Engine::Haptics::SetCurrent(std::move(m_PreviousHaptics));
        Engine::Resources::SetRoot(m_PreviousRoot);
    }

    /// The resources played: the fixture levels unless a test plays the shipped ones.
    virtual std::filesystem::path ResourcesRoot() const { return PlayRoot(); }

    SceneObjectsPool& Pool() { return *SceneObjectsPool::Instance(); }
    LauncherObjectsCtrl& Balls() { return *LauncherObjectsCtrl::Instance(); }
    Engine::RecordingHaptics& HapticsLog() { return static_cast<Engine::RecordingHaptics&>(Engine::Haptics::Current()); }

    /// Builds `levelId` as the enter view does, lets its first frame pass, then starts play.
    BallLauncherController& StartLevel(uint32_t levelId) {
        GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_ENTRANCE, {});
        GameDataMgr::Instance().InitStageInfo(levelId);
        Engine::SceneObject* level = Pool().GenerateLevel(levelId);
        EXPECT_NE(level, nullptr) << log.Joined();
        m_Launcher = level ? level->GetComponent<LevelScene>()->Launcher() : nullptr;
        rt->Tick(Frame);
        GameMain::Instance().ChangeGameState(GAME_STATE::GAME_STATE_GAMING, {});
        rt->Tick(Frame);
        return *m_Launcher;
    }

    static Engine::PointerEventData Pointer(Engine::Vec2 screen) {
        Engine::PointerEventData p;
        p.Position = screen;
        p.PressPosition = screen;
        return p;
    }
    /// The screen point over a table point at ball height.
    static Engine::Vec2 ScreenOf(Engine::Vec3 world) {
        Engine::Vec3 s = Engine::Camera::Main()->WorldToScreenPoint({world.x, 0.8f, world.z});
        return {s.x, s.y};
    }
    static void Send(std::string_view msg, Engine::Vec2 screen) {
        MsgDispather::Instance().Dispatcher(msg, Pointer(screen));
    }
    /// Press toward `target`, hold `holdFrames` frames, release: one launch.
    void Launch(Engine::Vec3 target, int holdFrames = 2) {
        Engine::Vec2 s = ScreenOf(target);
        Send(MsgName::MouseDown, s);
        rt->RunFrames(holdFrames, Frame);
        Send(MsgName::MouseUp, s);
    }
    /// Frames until `done` holds, at most `limit`; the number run, or -1.
    template <typename F>
    int RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            rt->Tick(Frame);
        }
        return done() ? limit : -1;
    }
    std::vector<LauncherObject*> LiveBalls() const {
        std::vector<LauncherObject*> out;
        if (auto* parent = SceneObjectsPool::Instance()->SceneObjParent())
            for (LauncherObject* b : parent->Owner().GetComponentsInChildren<LauncherObject>(true))
                if (b->IsAlive()) out.push_back(b);
        return out;
    }

    TestSupport::LogCapture log;
    std::optional<Engine::Runtime> rt;
    std::optional<UI::ResultInfo> result;
    BallLauncherController* m_Launcher = nullptr;

private:
    std::filesystem::path m_PreviousRoot;
    std::unique_ptr<Engine::Haptics> m_PreviousHaptics;
};

}  // namespace PlayTest
