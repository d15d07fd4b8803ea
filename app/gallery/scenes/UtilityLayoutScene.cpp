// The utility library's layout, geometry and colour helpers: a panel split into a grid of
// hues (SplitGrid, SetHsv), swatches read from colour text (SetHtmlRgb; broken text is
// refused, shown grey with the reason), and the packed value of each swatch.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/Error.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "utility/geometry/ColorExtension.h"
#include "utility/geometry/RectExtension.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr Engine::Rect GridArea{24, 560, 672, 480};
constexpr Engine::Color Refused{0.40f, 0.40f, 0.40f};

class LayoutDemo {
public:
    explicit LayoutDemo(Gallery::Page& page) {
        using namespace Orlo::Extension;
        Engine::SceneObject& c = page.Content();
        // 6 columns of 112 points, 4 rows of 120, filled row by row from the bottom-left.
        for (int i = 0; i < 24; ++i) {
            const Engine::Rect cell = RectExtension::Reduce(RectExtension::SplitGrid(GridArea, 112, 120, i), 4);
            const Engine::Color hue = ColorExtension::SetHsv({0, 0, 0, 1}, static_cast<float>(i) / 24.0f, 0.85f, 0.95f);
            Gallery::Ui::Panel(c, "Cell", cell, hue);
        }
        const char* texts[] = {"#ff7f00", "#33cc66", "##1e90ff", "#12345", "#zz0000"};
        for (int i = 0; i < 5; ++i) {
            const Engine::Rect row = RectExtension::SplitVertical({24, 60, 672, 460}, 4 - i, 5);
            Engine::Color swatch = Refused;
            std::string note;
            try {
                swatch = ColorExtension::SetHtmlRgb(Engine::Color::White(), texts[i]);
                note = fmt::format("{} -> argb {:08x}", texts[i], ColorExtension::ToArgb32(swatch));
            } catch (const Engine::FormatError& e) {
                note = "refused: " + std::string(e.what()).substr(0, 48);
            }
            Gallery::Ui::Panel(c, "Swatch", {row.x, row.y + 8, 120, row.height - 16}, swatch);
            Gallery::Ui::Label(c, "Note", {row.x + 140, row.y, 532, row.height}, note, 20);
        }
    }
};

}  // namespace

namespace Gallery {

void AddLayoutColourScene(Catalog& catalog) {
    catalog.Add({"layout-colour", "Layout and colour", "A grid split by rules, hues, colours read from text",
                 [](Page& page) { page.Keep<LayoutDemo>(page); }});
}

}  // namespace Gallery
