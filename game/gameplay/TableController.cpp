/*
 * Flashes one quarter of the wall lights for each wall hit and puts a spark at the hit point.
 * StartLineFlash maps the hit to a quarter and starts FlashRoutine, which lights the quarter,
 * waits, and returns it to rest. The routine's id in m_FlashCorDic marks the quarter as busy until
 * then. OnFirstFrame loads the duration and the alpha pairs, where entry 0 is rest and entry 1 is
 * lit.
 */
#include "game/gameplay/TableController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "game/core/GameMain.h"
#include "game/core/Yielders.h"
#include "game/scene/SceneObjectsPool.h"

using namespace Engine;

void TableController::Describe(TypeBuilder<TableController>& b) {
    b.Base<Behaviour>()
        .Field("m_LeftUpRenderer", &TableController::m_LeftUpRenderer)
        .Field("m_RightUpRenderer", &TableController::m_RightUpRenderer)
        .Field("m_LeftDownRenderer", &TableController::m_LeftDownRenderer)
        .Field("m_RightDownRenderer", &TableController::m_RightDownRenderer);
}

void TableController::OnCreate() { s_Instance = this; }

void TableController::OnDestroy() {
    // A newer controller that has already taken over the instance is left in place.
    if (s_Instance.Get() == this || !s_Instance) s_Instance.Reset();
}

void TableController::OnFirstFrame() {
    // Without a config the header defaults stay: two zero alphas per list, which count as valid,
    // and a duration of 0.
    if (const auto* cfg = GameMain::Instance().StaticData().GameCfg()) {
        m_FlashDuration = cfg->FlashDuration;
        m_FlashPurpleAlphas = cfg->FlashPurpleAlphas;
        m_FlashBlueAlphas = cfg->FlashBlueAlphas;
    }
    // Alpha indexes entries 0 and 1 without checking the size, so these flags are what keeps it
    // within the list.
    m_PurpleValid = m_FlashPurpleAlphas.size() >= 2;
    m_BlueValid = m_FlashBlueAlphas.size() >= 2;
    if (!m_PurpleValid)
        Log::Error("=== FlashPurpleAlphas needs two values (rest|lit), has " +
                   std::to_string(m_FlashPurpleAlphas.size()) + ": the upper wall lights stay as they are. ===");
    if (!m_BlueValid)
        Log::Error("=== FlashBlueAlphas needs two values (rest|lit), has " + std::to_string(m_FlashBlueAlphas.size()) +
                   ": the lower wall lights stay as they are. ===");
    // Brings each quarter to its rest alpha and marks it free, so the first hit can start a flash.
    for (FlashDir dir : {FlashDir::LeftUp, FlashDir::RightUp, FlashDir::LeftDown, FlashDir::RightDown}) {
        float alpha = 0.0f;
        if (Alpha(dir, 0, alpha)) ChangeMaterialColorAlpha(dir, alpha);
        m_FlashCorDic[Index(dir)] = {};
    }
}

// On false `out` is left untouched, and callers then skip the colour change.
bool TableController::Alpha(FlashDir dir, std::size_t i, float& out) const {
    const bool upper = IsUpper(dir);
    if (upper ? !m_PurpleValid : !m_BlueValid) return false;
    out = (upper ? m_FlashPurpleAlphas : m_FlashBlueAlphas)[i];
    return true;
}

const std::vector<Ref<Renderer>>& TableController::Renderers(FlashDir dir) const {
    switch (dir) {
        case FlashDir::LeftUp: return m_LeftUpRenderer;
        case FlashDir::RightUp: return m_RightUpRenderer;
        case FlashDir::LeftDown: return m_LeftDownRenderer;
        case FlashDir::RightDown: break;
    }
    return m_RightDownRenderer;
}

void TableController::ChangeMaterialColorAlpha(FlashDir dir, float alpha) {
    MaterialPropertyBlock& block = m_FlashBlock;
    for (const Ref<Renderer>& ref : Renderers(dir)) {
        Renderer* r = ref.Get();
        if (!r) continue;
        // The colour is taken from the shared material, which is only read; the new alpha goes
        // into this renderer's property block. White stands in when there is no material.
        std::shared_ptr<Material> mat = r->SharedMaterial();
        Color c = mat ? mat->GetColor("_TintColor", Color::White()) : Color::White();
        c.a = alpha;
        // Loads the renderer's current block first, so other properties set on it survive the
        // write back.
        r->GetPropertyBlock(block);
        block.SetColor("_TintColor", c);
        r->SetPropertyBlock(block);
    }
}

// Up and Down walls split on x, Left and Right walls on z. A hit on Up at x = 2.5 gives RightUp.
// Exactly 0 falls to the left or lower side, and Inner gives LeftUp.
FlashDir TableController::QuarterOf(WallPosType wallType, Vec3 point) {
    switch (wallType) {
        case WallPosType::Up: return point.x > 0.0f ? FlashDir::RightUp : FlashDir::LeftUp;
        case WallPosType::Down: return point.x > 0.0f ? FlashDir::RightDown : FlashDir::LeftDown;
        case WallPosType::Left: return point.z > 0.0f ? FlashDir::LeftUp : FlashDir::LeftDown;
        case WallPosType::Right: return point.z > 0.0f ? FlashDir::RightUp : FlashDir::RightDown;
        case WallPosType::Inner: break;
    }
    return FlashDir::LeftUp;
}

void TableController::StartLineFlash(WallPosType wallType, Vec3 point) {
    const FlashDir dir = QuarterOf(wallType, point);
    // A hit on a quarter that is already flashing is dropped: it neither prolongs the flash nor
    // adds a spark.
    if (m_FlashCorDic[Index(dir)]) return;
    m_FlashCorDic[Index(dir)] = StartRoutine(FlashRoutine({dir, point}));
}

// The data is taken by value because the routine runs on after StartLineFlash has returned.
Routine TableController::FlashRoutine(FlashData data) {
    const bool upper = IsUpper(data.Type);
    SceneObjectsPool* pool = SceneObjectsPool::Instance();
    SceneObject* effect = pool ? pool->GetEffectObject(upper ? EffectType::zise : EffectType::lanse) : nullptr;
    float alpha = 0.0f;
    if (Alpha(data.Type, 1, alpha)) ChangeMaterialColorAlpha(data.Type, alpha);
    if (effect) {
        effect->GetTransform().SetPosition(data.Pos);
        effect->GetTransform().SetLocalScale(Vec3::One());
    }
    co_await Yielders::WaitForSeconds(m_FlashDuration);
    // Frees the quarter for the next hit; there is no wait between this and the return to rest
    // alpha.
    m_FlashCorDic[Index(data.Type)] = {};
    if (Alpha(data.Type, 0, alpha)) ChangeMaterialColorAlpha(data.Type, alpha);
}
