/*
 * Brings the game up for a benchmark and drives it into play. Constructing a BenchGame does the
 * process-wide setup once, then clears the singletons and the Gui, registers the services and
 * creates a fresh runtime. Start has to come before Enter, which looks for the view that Start
 * opens; Send then delivers pointer messages aimed at world points. Singletons and Gui state are
 * shared by the process, so one BenchGame should be gone before the next is made.
 */
#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/ConstData.h"
#include "game/core/GameDataMgr.h"
#include "game/core/GameTypes.h"
#include "game/core/MsgDispather.h"
#include "game/core/SingletonRegistry.h"
#include "game/gameplay/BallLauncherController.h"
#include "game/scene/LevelScene.h"
#include "game/scene/SceneObjectsPool.h"
#include "game/ui/GameEnterView.h"
#include "game/ui/GameServicesWiring.h"
#include "game/ui/UIManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace BenchSupport {

inline constexpr float Frame = 1.0f / 60.0f;

/// The benches' data folder, removed when the process ends. Made before the stored
/// settings, so it is removed after their last save.
class ScratchData {
public:
    ScratchData()
        : m_Path(std::filesystem::temp_directory_path() / ("tumblepot_bench_" + std::to_string(::getpid()))) {}
    ~ScratchData() {
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // Not copyable, since a copy's destructor would delete the folder while the other still uses
    // it.
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

/// The shipped game, headless, with stored settings in a scratch folder.
class BenchGame {
public:
    enum class Layers { Kept, Reload };

    /// `Reload` reads the layer table again (after Layers::Reset), as a start does.
    explicit BenchGame(Layers layers = Layers::Kept) {
        // A function-local static, so this part runs for the first BenchGame only. The resource
        // root is found from this header's own path: two parents up from bench/BenchGame.h, then
        // resources.
        static const bool prepared = [] {
            Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "resources");
            Engine::StoredSettings::SetDataDirectory(Scratch().Path());
            RegisterGameTypes();
            return Engine::Layers::Load();
        }();
        (void)prepared;
        if (layers == Layers::Reload) Engine::Layers::Load();
        // Old singletons go before the services are registered, so nothing from an earlier game
        // carries over.
        SingletonRegistry::DestroyAllForTests();
        Engine::Gui::Reset();
        RegisterGameServices();
        m_Runtime.emplace();
    }
    ~BenchGame() {
        // The runtime goes first, so that its teardown can still reach the singletons.
        m_Runtime.reset();
        SingletonRegistry::DestroyAllForTests();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    Engine::Runtime& Rt() { return *m_Runtime; }

    static const ScratchData& Scratch() {
        static const ScratchData scratch;
        return scratch;
    }

    /// Start-up scene, first frame: the enter view is open.
    bool Start(int level) {
        // Stored before the scene loads, so start-up code that reads the stage finds this level.
        Engine::StoredSettings::Instance().SetInt(ConstData::StageID, level);
        if (!m_Runtime->LoadScene("Scenes/Main")) return false;
        m_Runtime->Tick(Frame);
        return UI::UIManager::Instance().IsOpen(UIViewFlag::ui_game_enter);
    }
    /// From the enter view into play, as its button does.
    BallLauncherController* Enter() {
        // The cast gives null both for a missing view and for one of another type, and Enter then
        // returns null.
        auto* view = dynamic_cast<UI::GameEnterView*>(UI::UIManager::Instance().GetView(UIViewFlag::ui_game_enter));
        if (!view) return nullptr;
        view->OnEnterBtnClicked();
        // Gives the click one frame to take effect before the level instance is looked up.
        m_Runtime->Tick(Frame);
        Engine::SceneObject* level = SceneObjectsPool::Instance()->LevelInstance(GameDataMgr::Instance().CurrentLevelId());
        return level ? level->GetComponent<LevelScene>()->Launcher() : nullptr;
    }
    // Needs a main camera, so a scene must be loaded. The height passed in is replaced: (2, 5, 3)
    // is projected as (2, 0.8, 3).
    static void Send(std::string_view msg, Engine::Vec3 world) {
        const Engine::Vec3 s = Engine::Camera::Main()->WorldToScreenPoint({world.x, 0.8f, world.z});
        Engine::PointerEventData p;
        p.Position = {s.x, s.y};
        // Press and current position are equal, so the event carries no drag distance.
        p.PressPosition = p.Position;
        MsgDispather::Instance().Dispatcher(msg, p);
    }

private:
    // Optional, so that the constructor can create it after the services and the destructor can
    // end it before the singletons.
    std::optional<Engine::Runtime> m_Runtime;
};

}  // namespace BenchSupport
