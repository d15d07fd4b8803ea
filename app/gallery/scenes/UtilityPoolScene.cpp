// The utility library's entity pool: tokens spawned from a pool with a cap of 12 and a timer
// that trims one idle token every 2 s. Live tokens stand on the board; the bars are the
// pool's own counts, read off its lists each frame.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/UtilitySceneKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/geometry/UiRectExtension.h"
#include "utility/pool/PoolManager.h"

#include <memory>
#include <string>

namespace {

namespace PoolTint {
constexpr Engine::Color Token{0.36f, 0.82f, 0.45f};
constexpr Engine::Color Live{0.36f, 0.82f, 0.45f};
constexpr Engine::Color Idle{0.95f, 0.70f, 0.25f};
constexpr Engine::Color Total{0.35f, 0.55f, 0.95f};
}  // namespace PoolTint

// A count of 12 gives a bar of 480 points, which from its left edge at 200 ends at 680 on the
// 720-point width.
constexpr float BarUnit = 40;  // points per instance

// Owns the token template and drives one pool with it. The buttons change the pool alone; Refresh
// then reads the pool every frame and sets positions, labels and bars from it, so no count is kept
// here that could drift from the pool's.
class PoolBoard {
public:
    explicit PoolBoard(Gallery::Page& page) {
        Orlo::Pool::PoolManager* manager = Orlo::Pool::PoolManager::Get();
        // Clearing has to come before CreatePool, because m_Pool keeps a plain pointer to the pool
        // made on the next line.
        manager->Clear();
        m_Pool = &manager->CreatePool("Gallery tokens", 12, true, 2.0f);
        // The template stays detached and serves as the key for the pool's list of live tokens, so
        // Spawn, Return and Refresh must all pass this same object.
        m_Token = Engine::SceneObject::CreateDetached("Token");
        Gallery::UtilityKit::MakeQuad(*m_Token, {1.2f, 1.2f}, PoolTint::Token);
        m_Board = Engine::SceneObject::Create("Board");

        Engine::SceneObject& c = page.Content();
        Gallery::Ui::TextButton(c, "Spawn", {24, 330, 210, 72}, "Spawn 3", [this] { Spawn(3); });
        Gallery::Ui::TextButton(c, "Return", {255, 330, 210, 72}, "Return 2", [this] { Return(2); });
        Gallery::Ui::TextButton(c, "ReturnAll", {486, 330, 210, 72}, "Return all", [this] { m_Pool->DeSpawnAll(); });
        m_Bars[0] = Bar(c, "Active", 240, PoolTint::Live);
        m_Bars[1] = Bar(c, "Idle", 190, PoolTint::Idle);
        m_Bars[2] = Bar(c, "Total", 140, PoolTint::Total);
        m_Status = &Gallery::Ui::Label(c, "Status", {24, 40, 672, 60}, "", 22, Engine::TextAnchor::MiddleLeft,
                                       Gallery::Ui::Colors::Dim);
        // The page opens with 8 tokens spawned and 3 sent back, which leaves 5 live and 3 idle.
        // Template, board and pool must be set before this.
        Spawn(8);
        Return(3);
        page.EachFrame([this] { Refresh(); });
        // Called once directly so that the labels and bars are filled before the first frame
        // callback.
        Refresh();
    }

private:
    struct BarView {
        Engine::Text* Label = nullptr;
        Engine::RectTransform* Fill = nullptr;
    };

    // The fill starts with width 0; Refresh gives it its real width. Both returned pointers are
    // borrowed from the scene.
    static BarView Bar(Engine::SceneObject& parent, const std::string& name, float y, Engine::Color color) {
        BarView v;
        v.Label = &Gallery::Ui::Label(parent, name + "Label", {24, y, 170, 30}, name, 24);
        v.Fill = Gallery::Ui::Panel(parent, name + "Bar", {200, y, 0, 30}, color).Owner().GetComponent<Engine::RectTransform>();
        return v;
    }

    // No position is set here: Refresh places the new tokens from their index in the live list.
    void Spawn(int n) {
        for (int i = 0; i < n; ++i) m_Pool->Spawn(*m_Token, &m_Board->GetTransform());
    }

    void Return(int n) {
        // The oldest live tokens go back first.
        const auto live = (*m_Pool)[*m_Token].Values();
        // The size test covers a short list: with one live token, a return of 2 sends back that
        // one, and with none it does nothing.
        for (int i = 0; i < n && i < static_cast<int>(live.size()); ++i) m_Pool->DeSpawn(live[static_cast<std::size_t>(i)]);
    }

    void Refresh() {
        const auto live = (*m_Pool)[*m_Token].Values();
        // Six tokens to a row, 1.5 units apart, so 1.2-unit tokens leave gaps of 0.3. Index 7 is
        // column 1, row 1, at x = -2.25 and y = 3.5. As places follow the index, the remaining
        // tokens close up after a return.
        for (std::size_t i = 0; i < live.size(); ++i) {
            const float x = -3.75f + 1.5f * static_cast<float>(i % 6), y = 2.0f + 1.5f * static_cast<float>(i / 6);
            live[i]->GetTransform().SetLocalPosition({x, y, 0});
        }
        // The order here must match names below and the order in which the constructor fills
        // m_Bars.
        const int counts[] = {m_Pool->SpawnCount(), m_Pool->DeSpawnCount(), m_Pool->Count()};
        const char* names[] = {"Active", "Idle", "Total"};
        for (int i = 0; i < 3; ++i) {
            m_Bars[i].Label->SetText(std::string(names[i]) + " " + std::to_string(counts[i]));
            Orlo::Extension::UiRectExtension::SetWidth(*m_Bars[i].Fill, BarUnit * static_cast<float>(counts[i]));
        }
        m_Status->SetText("Cap 12 per template; one idle token trimmed every 2 s. Live tokens are never trimmed.");
    }

    Orlo::Pool::EntityPool* m_Pool = nullptr;
    std::unique_ptr<Engine::SceneObject> m_Token;
    Engine::SceneObject* m_Board = nullptr;
    BarView m_Bars[3];
    Engine::Text* m_Status = nullptr;
};

}  // namespace

namespace Gallery {

void AddEntityPoolScene(Catalog& catalog) {
    catalog.Add({"entity-pool", "Entity pool", "Spawn and return tokens; the bars are the pool's counts",
                 [](Page& page) { page.Keep<PoolBoard>(page); }});
}

}  // namespace Gallery
