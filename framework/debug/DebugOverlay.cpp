/*
 * Builds the debug interface in code, without a layout asset. Create makes an inactive root, lets
 * the caller add its commander, has BuildPanel fill in the panel, adds the DebugCanvas and only
 * then switches the root on. The small helpers each make one child element with its graphic, and
 * the row helpers combine them. Rects are x, y, width and height, with y counted up from the
 * parent's bottom edge.
 */
#include "framework/debug/DebugOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/debug/DebugCanvas.h"
#include "framework/debug/DebugPanel.h"

namespace Vesk {

namespace {

// The alpha of 0.94 lets a little of the scene show through the panel.
constexpr Engine::Color PanelColor{0.08f, 0.09f, 0.12f, 0.94f};
constexpr Engine::Color RowColor{0.20f, 0.24f, 0.33f};
constexpr Engine::Color MarkColor{0.95f, 0.62f, 0.16f};
constexpr Engine::Color FieldColor{0.93f, 0.94f, 0.96f};
constexpr Engine::Color ButtonColor{0.18f, 0.62f, 0.36f};
constexpr Engine::Color TextColor{0.94f, 0.95f, 0.97f};
constexpr Engine::Color DimColor{0.62f, 0.67f, 0.76f};
constexpr Engine::Color InkColor{0.08f, 0.09f, 0.12f};

Engine::SceneObject& Element(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect) {
    return Engine::RectTransform::CreateChild(parent, name, rect);
}

Engine::Image& Box(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, Engine::Color color) {
    auto& image = Element(parent, name, rect).AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Text& Label(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, const std::string& text,
                    int size, Engine::Color color, Engine::TextAnchor align = Engine::TextAnchor::MiddleLeft) {
    auto& label = Element(parent, name, rect).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(color);
    // Labels do not take pointer hits, so a press on a button's or row's text reaches the graphic
    // behind it.
    label.SetRaycastTarget(false);
    return label;
}

// A column whose rows keep their own size, from the top down.
Engine::SceneObject& Column(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect) {
    Engine::SceneObject& column = Element(parent, name, rect);
    auto& layout = column.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetSpacing(8);
    // Neither sizes nor expands its children, so each row keeps the width and height its own rect
    // gives it.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    layout.SetChildAlignment(Engine::TextAnchor::UpperLeft);
    return column;
}

// One selectable row: the box is the toggle's target graphic and the narrow strip at its left is
// the mark. The grid must already have its ToggleGroup, since the row looks it up there to join
// it.
void CommandRow(Engine::SceneObject& grid, float width) {
    Engine::Image& face = Box(grid, "Row", {0, 0, width, 64}, RowColor);
    Engine::Image& mark = Box(face.Owner(), "Mark", {0, 0, 12, 64}, MarkColor);
    mark.SetRaycastTarget(false);
    auto& toggle = face.Owner().AddComponent<Engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetMark(&mark);
    toggle.SetGroup(grid.GetComponent<Engine::ToggleGroup>());
    Label(face.Owner(), "Label", {24, 0, width - 32, 64}, "", 24, TextColor);
}

void ParameterRow(Engine::SceneObject& grid, float width) {
    Engine::SceneObject& row = Element(grid, "Parameter", {0, 0, width, 64});
    Label(row, "arg_name", {0, 0, width * 0.36f, 64}, "", 22, TextColor);
    Label(row, "arg_type", {width * 0.36f, 0, width * 0.22f, 64}, "", 18, DimColor);
    Engine::Image& field = Box(row, "input", {width * 0.58f, 6, width * 0.42f, 52}, FieldColor);
    auto& input = field.Owner().AddComponent<Engine::InputField>();
    input.SetTargetGraphic(&field);
    input.SetTextComponent(&Label(field.Owner(), "Text", {8, 0, width * 0.42f - 16, 52}, "", 22, InkColor));
}

}  // namespace

DebugPanel& DebugOverlay::BuildPanel(Engine::SceneObject& parent, Engine::Rect rect) {
    Engine::Image& back = Box(parent, "DebugPanel", rect, PanelColor);
    Engine::SceneObject& panel = back.Owner();
    // Nothing of the panel starts before its rows and fields are all there.
    panel.SetActive(false);
    // Two equal columns with 20 at the left, between them and at the right: a width of 680 gives
    // 310 each, starting at x 20 and 350 and ending at 660.
    const float inner = (rect.width - 60) / 2;
    Label(panel, "Title", {20, rect.height - 60, rect.width - 40, 50}, "Debug commands", 28, TextColor);
    Engine::SceneObject& grid = Column(panel, "grid", {20, 120, inner, rect.height - 190});
    // Allows the state where no command row is selected. The group is added before CommandRow,
    // which needs it.
    grid.AddComponent<Engine::ToggleGroup>().SetAllowSwitchOff(true);
    CommandRow(grid, inner);
    Engine::SceneObject& parGrid = Column(panel, "par_grid", {40 + inner, 120, inner, rect.height - 190});
    ParameterRow(parGrid, inner);
    Engine::Image& face = Box(panel, "invoke_btn", {20, 20, inner, 84}, ButtonColor);
    auto& button = face.Owner().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    Label(face.Owner(), "Label", {0, 0, inner, 84}, "Invoke", 28, TextColor, Engine::TextAnchor::MiddleCenter);
    Engine::Text& result =
        Label(panel, "text", {40 + inner, 20, inner, 84}, "", 30, MarkColor, Engine::TextAnchor::MiddleCenter);
    // The punch scales the label about its middle.
    if (auto* rt = result.GetComponent<Engine::RectTransform>()) {
        rt->SetPivot({0.5f, 0.5f});
        // Moving the pivot to the middle means the position must name the middle too: for inner
        // 310 that is x 350 + 155 = 505 and y 20 + 84 / 2 = 62, so the label keeps its place.
        rt->SetAnchoredPosition({40 + inner + inner / 2, 62});
    }
    // The panel component gets its button, label and both columns while the object is still
    // inactive, so they are set before it starts.
    auto& debugPanel = panel.AddComponent<DebugPanel>();
    debugPanel.SetInvokeButton(&button);
    debugPanel.SetText(&result);
    debugPanel.SetGrid(&grid.GetTransform());
    debugPanel.SetParGrid(&parGrid.GetTransform());
    panel.SetActive(true);
    return debugPanel;
}

DebugCanvas& DebugOverlay::Create(const std::function<void(Engine::SceneObject& root)>& addCommander,
                                  std::string startScene) {
    Engine::SceneObject* root = Engine::SceneObject::Create("DebugCanvas");
    // Built inactive, so nothing starts before the commander and the panel are all there.
    root->SetActive(false);
    root->AddComponent<Engine::RectTransform>();
    auto& canvas = root->AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    root->AddComponent<Engine::GraphicRaycaster>();
    // Optional; the callback gets the root while it is still inactive and before the panel exists.
    if (addCommander) addCommander(*root);
    DebugPanel& panel = BuildPanel(*root, {20, 240, 680, 860});
    auto& debugCanvas = root->AddComponent<DebugCanvas>();
    // Both are set before the root goes active, because DebugCanvas reads the panel in OnCreate
    // and the scene name in OnFirstFrame.
    debugCanvas.SetPanelObj(&panel.Owner());
    debugCanvas.SetStartScene(std::move(startScene));
    root->SetActive(true);
    canvas.Refresh();
    return debugCanvas;
}

}  // namespace Vesk
