#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/BlockMotion.h"
#include "game/gameplay/WallPosType.h"

namespace Engine {
class BoxCollider;
}

/// Every block that does not split, table walls included: solid (balls rebound; a wall
/// makes the table flash) or a trigger volume balls pass through.
class BlockItem : public BlockMotion {
public:
    bool CanRebound() const { return m_CanRebound; }
    void SetCanRebound(bool can) { m_CanRebound = can; }
    WallPosType WallPos() const { return m_WallPosType; }

    static void Describe(Engine::TypeBuilder<BlockItem>& b);

protected:
    void OnFirstFrame() override;
    void OnCollisionStart(const Engine::Collision& collision) override;

private:
    bool m_CanRebound = false;
    WallPosType m_WallPosType = WallPosType::Inner;
    Engine::Ref<Engine::BoxCollider> m_BlockCollider;
};
