// The utility library's tween pieces: the preview grid of every ease (each cell plots its
// curve as dots between the lines of 0 and 1 and runs an indicator along it) and the
// label-text tweens, one over two seconds and one of no length that ends at once.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "utility/tween/TweenEaseCurvePreviewUGUI.h"
#include "utility/tween/TweenEaseCurveView.h"
#include "utility/tween/TweenExampleTypes.h"
#include "utility/tween/TweenLabelTextUI.h"

namespace {

using Gallery::Ui::Label;

constexpr Engine::Color CellBack{0.16f, 0.18f, 0.24f};
constexpr Engine::Color Curve{0.98f, 0.85f, 0.30f};
constexpr Engine::Color Tweened{0.55f, 0.95f, 0.60f};

void BuildEasePreview(Gallery::Page& page) {
    Orlo::Example::RegisterTweenExampleTypes();
    Engine::SceneObject& content = page.Content();
    // The cell template: a back panel, the plot and the ease's name. It stays inactive; the
    // grid makes 31 copies of it.
    Engine::Image& cell = Gallery::Ui::Panel(content, "CellTemplate", {0, 0, 136, 126}, CellBack);
    Engine::SceneObject& plot = Gallery::Ui::Rect(cell.Owner(), "Plot", {12, 26, 112, 80});
    plot.AddComponent<Orlo::Example::TweenEaseCurveView>().SetColor(Curve);
    Label(cell.Owner(), "Name", {4, 2, 128, 22}, "", 15, Engine::TextAnchor::MiddleCenter, Gallery::Ui::Colors::Dim);
    cell.Owner().SetActive(false);

    Engine::SceneObject& grid = Gallery::Ui::Rect(content, "Grid", {8, 180, 704, 940});
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    layout.SetCellSize({136, 126});
    layout.SetSpacing({6, 6});
    layout.SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount, 5);
    auto& preview = content.AddComponent<Orlo::Example::TweenEaseCurvePreviewUGUI>();
    preview.Template = &cell.Owner();
    preview.Grid = &grid;

    Engine::Text& slow = Label(content, "Slow", {24, 100, 672, 60}, "A text tween over two seconds", 28,
                               Engine::TextAnchor::MiddleLeft, Tweened);
    Orlo::Tween::TweenLabelTextUI(slow).To("replaced letter by letter from the left", 2);
    Engine::Text& instant = Label(content, "Instant", {24, 30, 672, 60}, "A tween of no length", 28,
                                  Engine::TextAnchor::MiddleLeft, Tweened);
    Orlo::Tween::TweenLabelTextUI(instant).To("Duration 0: the end text at once", 0);
}

}  // namespace

namespace Gallery {

void AddTweenScenes(Catalog& catalog) {
    catalog.Add({"tweens", "Ease curves and text tweens", "Every ease plotted and played; two label-text tweens",
                 BuildEasePreview});
}

}  // namespace Gallery
