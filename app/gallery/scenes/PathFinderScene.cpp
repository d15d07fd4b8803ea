// The component library's A* path finder on a grid the user edits: click a cell to raise or
// clear a wall, and the path from the green start to the red goal is found again at once.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "components/AStarPathFinder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 12, Rows = 18;
constexpr float Cell = 56;
// 12 × 56 = 672 wide and 18 × 56 = 1008 high, so the grid spans x 24 to 696 and y 72 to 1080.
constexpr Engine::Rect GridRect{24, 72, Columns * Cell, Rows * Cell};

namespace Tint {
constexpr Engine::Color Floor{0.20f, 0.23f, 0.30f};
constexpr Engine::Color Wall{0.55f, 0.58f, 0.64f};
constexpr Engine::Color Path{0.96f, 0.78f, 0.26f};
constexpr Engine::Color Start{0.30f, 0.80f, 0.40f};
constexpr Engine::Color Goal{0.90f, 0.30f, 0.30f};
}  // namespace Tint

// Walls and cell images share one row-by-row index, so a cell number means the same square in both
// and in the path.
class PathGrid {
public:
    PathGrid(Engine::SceneObject& content) {
        // A wall across most of the grid, so the first path bends around its end.
        for (int x = 0; x < Columns - 3; ++x) m_Walls[Index(x, Rows / 2)] = true;
        // Joins the first wall at column 8, leaving columns 9 to 11 open: a route of 11 + 17 = 28
        // moves remains.
        for (int y = 3; y < Rows / 2; ++y) m_Walls[Index(Columns - 4, y)] = true;
        // Rows must be the outer loop: push_back then stores each image at Index(x, y), such as
        // (2, 1) at 14.
        for (int y = 0; y < Rows; ++y)
            for (int x = 0; x < Columns; ++x) {
                const Engine::Rect r{GridRect.x + x * Cell + 2, GridRect.y + y * Cell + 2, Cell - 4, Cell - 4};
                Engine::Image& image = Gallery::Ui::Panel(content, "Cell", r, Tint::Floor);
                // The handler keeps this, so the grid must stay at one address while its buttons
                // live.
                image.Owner().AddComponent<Engine::Button>().OnClick().Add([this, x, y] { Toggle(x, y); });
                m_Cells.push_back(&image);
            }
        m_Status = &Gallery::Ui::Label(content, "Status", {24, 12, 672, 48}, "");
        Solve();
    }

private:
    static int Index(int x, int y) { return y * Columns + x; }
    static bool Inside(int x, int y) { return x >= 0 && x < Columns && y >= 0 && y < Rows; }

    void Toggle(int x, int y) {
        const int i = Index(x, y);
        // The two ends can't become walls, so the search starts and finishes on open cells.
        if (i == Start || i == Goal) return;
        m_Walls[i] = !m_Walls[i];
        Solve();
    }

    void Solve() {
        auto neighbours = [](int i) {
            std::vector<int> out;
            // Undoes Index: 14 gives x = 2, y = 1.
            const int x = i % Columns, y = i / Columns;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            // Checked on x and y rather than on the index, as cell 11 plus one is 12, the far end
            // of the next row.
            for (int k = 0; k < 4; ++k)
                if (Inside(x + dx[k], y + dy[k])) out.push_back(Index(x + dx[k], y + dy[k]));
            return out;
        };
        // Steps across plus steps along, which never exceeds the real length when moves go four
        // ways at a cost of one.
        auto distance = [](int a, int b) {
            return std::abs(a % Columns - b % Columns) + std::abs(a / Columns - b / Columns);
        };
        auto open = [this](int i) { return !m_Walls[i]; };
        const auto path = AStarPathFinder<int>::FindPathIncludeBorder(Start, Goal, neighbours, distance, open);
        // Repainting every cell wipes the previous path; the path and then the two ends are
        // painted over this, so the order matters.
        for (int i = 0; i < Columns * Rows; ++i) m_Cells[i]->SetColor(m_Walls[i] ? Tint::Wall : Tint::Floor);
        if (path)
            for (int i : *path) m_Cells[i]->SetColor(Tint::Path);
        m_Cells[Start]->SetColor(Tint::Start);
        m_Cells[Goal]->SetColor(Tint::Goal);
        // One less than the cells in the path, since steps are the moves between them.
        m_Status->SetText(path ? "Path: " + std::to_string(path->size() - 1) + " steps. Click cells to move walls."
                               : std::string("No path: the walls close the goal off."));
    }

    static constexpr int Start = 0;
    static constexpr int Goal = Columns * Rows - 1;
    std::array<bool, Columns * Rows> m_Walls{};
    std::vector<Engine::Image*> m_Cells;
    Engine::Text* m_Status = nullptr;
};

}  // namespace

namespace Gallery {

void AddComponentScenes(Catalog& catalog) {
    // Only the content is passed on, because the grid changes on clicks and needs no frame
    // callback.
    catalog.Add({"path-finder", "A* path finder", "Click cells to raise or clear walls; the path follows",
                 [](Page& page) { page.Keep<PathGrid>(page.Content()); }});
}

}  // namespace Gallery
