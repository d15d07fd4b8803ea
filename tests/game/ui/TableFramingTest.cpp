#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/game/ui/GameUiFixture.h"

#include <algorithm>

using namespace Engine;

namespace {

class Framing : public GameUiTest::Game {
protected:
    void TearDown() override {
        Screen::ResetSize();
        Game::TearDown();
    }
};

/// The screen rectangle of a canvas element (overlay canvases are in screen pixels).
Rect ScreenRect(const SceneObject& element) {
    auto c = element.GetComponent<RectTransform>()->WorldCorners();
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Below(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

}  // namespace

// The window letterboxes the 720 x 1320 screen, so every window shows it at that aspect, at
// whatever pixel size; a headless run may also be given a wider screen.
TEST_F(Framing, TheWholeTableWallsIncludedLiesOnScreenBelowTheTopBar) {
    Start();
    SceneObject* level = SceneObjectsPool::Instance()->LevelInstance(GameDataMgr::Instance().CurrentLevelId());
    ASSERT_NE(level, nullptr);
    SceneObject* bar = rt->ActiveScene().Find("TopBar");
    ASSERT_NE(bar, nullptr);
    struct Size {
        int Width, Height;
    };
    for (const Size size : {Size{720, 1320}, Size{1440, 2640}, Size{360, 660}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        Screen::SetSize(size.Width, size.Height);
        for (Canvas* c : Canvas::All()) c->Refresh();
        const Rect barRect = ScreenRect(*bar);
        ASSERT_NEAR(barRect.YMax(), static_cast<float>(size.Height), 1.0f) << "the bar sits at the top";
        int walls = 0;
        for (const Renderer* r : Renderer::All()) {
            const SceneObject& o = r->Owner();
            if (!o.ActiveInHierarchy() || !Below(o, *level)) continue;
            walls += o.Name().rfind("Wall", 0) == 0;
            const Bounds b = r->WorldBounds();
            for (float x : {b.Min().x, b.Max().x})
                for (float z : {b.Min().z, b.Max().z}) {
                    const Vec3 s = Camera::Main()->WorldToScreenPoint({x, b.Max().y, z});
                    EXPECT_GE(s.x, 0.0f) << o.Name();
                    EXPECT_LE(s.x, static_cast<float>(size.Width)) << o.Name();
                    EXPECT_GE(s.y, 0.0f) << o.Name();
                    EXPECT_LT(s.y, barRect.y) << o.Name() << " reaches under the top bar";
                }
        }
        EXPECT_EQ(walls, 4);
        // The corners of the playing field itself, not only what is drawn there.
        for (float x : {ConstData::MinX, ConstData::MaxX})
            for (float z : {ConstData::MinZ, ConstData::MaxZ})
                EXPECT_LT(Camera::Main()->WorldToScreenPoint({x, ConstData::BallPosY, z}).y, barRect.y);
    }
}
