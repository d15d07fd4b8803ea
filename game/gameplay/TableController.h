#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/gameplay/FlashData.h"
#include "game/gameplay/WallPosType.h"

#include <array>
#include <vector>

namespace Engine {
class Renderer;
}

/// Lights a quarter of the table's wall lights when a ball hits a wall, with a spark at
/// the hit: purple above the middle, blue below. A quarter flashes once at a time.
class TableController : public Engine::Behaviour {
public:
    static TableController* Instance() { return s_Instance.Get(); }

    void StartLineFlash(WallPosType wallType, Engine::Vec3 point);
    /// Sets the alpha of "_TintColor" on the quarter's renderers through property blocks.
    void ChangeMaterialColorAlpha(FlashDir dir, float alpha);
    bool IsFlashing(FlashDir dir) const { return static_cast<bool>(m_FlashCorDic[Index(dir)]); }
    /// The quarter a hit on `wallType` at `point` lights.
    static FlashDir QuarterOf(WallPosType wallType, Engine::Vec3 point);

    static void Describe(Engine::TypeBuilder<TableController>& b);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;

private:
    static std::size_t Index(FlashDir dir) { return static_cast<std::size_t>(dir); }
    static bool IsUpper(FlashDir dir) { return dir == FlashDir::LeftUp || dir == FlashDir::RightUp; }
    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers(FlashDir dir) const;
    /// Entry `i` of the quarter's alpha list; false when the list was refused.
    bool Alpha(FlashDir dir, std::size_t i, float& out) const;
    Engine::Routine FlashRoutine(FlashData data);

    inline static Engine::Ref<TableController> s_Instance;

    std::vector<Engine::Ref<Engine::Renderer>> m_LeftUpRenderer;
    std::vector<Engine::Ref<Engine::Renderer>> m_RightUpRenderer;
    std::vector<Engine::Ref<Engine::Renderer>> m_LeftDownRenderer;
    std::vector<Engine::Ref<Engine::Renderer>> m_RightDownRenderer;
    std::array<Engine::RoutineId, 4> m_FlashCorDic{};
    // Kept between flashes: copying into it reuses its entries, so a flash does not allocate.
    Engine::MaterialPropertyBlock m_FlashBlock;
    float m_FlashDuration = 0.0f;
    std::vector<float> m_FlashPurpleAlphas = {0.0f, 0.0f};
    std::vector<float> m_FlashBlueAlphas = {0.0f, 0.0f};
    bool m_PurpleValid = true;
    bool m_BlueValid = true;
};
