// The application framework's small interface components and, in development builds, the
// debug command panel, working in the window.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/components/ActiveStateCtrl.h"
#include "framework/components/ComponentTypes.h"
#include "framework/components/FPSText.h"
#include "framework/components/LookCamera.h"
#include "framework/components/SliderItem.h"
#include "framework/components/SliderText.h"
#include "framework/components/UpDownFloat.h"
#ifdef TUMBLEPOT_DEBUG_PANEL
#include "framework/debug/DebugCommandTable.h"
#include "framework/debug/DebugOverlay.h"
#include "framework/debug/DebugPanel.h"
#include "framework/debug/IDebugCommander.h"
#endif

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Gallery::Page;
namespace Ui = Gallery::Ui;

constexpr Engine::Color Red{0.90f, 0.25f, 0.22f}, Green{0.25f, 0.80f, 0.35f}, Blue{0.25f, 0.50f, 0.95f};
constexpr Engine::Color Fill{0.95f, 0.62f, 0.16f};

// A slider whose fill is an image kept at its value (SliderItem), with its percentage beside.
void PercentSlider(Page& page, const std::string& name, float y, float value) {
    Engine::Image& track = Ui::Panel(page.Content(), name, {40, y, 480, 60}, Ui::Colors::Bar);
    auto& slider = track.Owner().AddComponent<Engine::Slider>();
    slider.SetTargetGraphic(&track);
    slider.SetValue(value);
    // The fill is as large as the track and is cut short by its fill amount, not resized: a value
    // of 0.25 leaves 120 of the 480 units showing.
    Engine::Image& fill = Ui::Panel(track.Owner(), "Fill", {0, 0, 480, 60}, Fill);
    // The fill lies over the track, so it is taken out of pointer hits to leave them to the track,
    // which carries the slider.
    fill.SetRaycastTarget(false);
    fill.SetImageType(Engine::Image::Type::Filled);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill.Owner().AddComponent<Vesk::SliderItem>().SetSlider(&slider);
    Engine::Text& label = Ui::Label(page.Content(), name + "Percent", {540, y, 140, 60}, "", 32);
    label.Owner().AddComponent<Vesk::SliderText>().SetSlider(&slider);
}

// The constructor does all the work and the struct has no fields; what happens afterwards is done
// by the components it attaches and by the button callbacks.
struct ComponentShow {
    explicit ComponentShow(Page& page) {
        Vesk::RegisterComponentTypes();
        Engine::Text& fps = Ui::Label(page.Content(), "Fps", {40, 1060, 300, 50}, "FPS: counting", 30);
        fps.Owner().AddComponent<Vesk::FPSText>();

        Ui::Label(page.Content(), "SliderTitle", {40, 990, 640, 40}, "Drag the sliders", 24, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
        PercentSlider(page, "SliderA", 910, 0.25f);
        PercentSlider(page, "SliderB", 830, 0.456f);

        // Three states, one shown at a time; the buttons pick it.
        Ui::Label(page.Content(), "StateTitle", {40, 750, 640, 40}, "State switch", 24, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
        Engine::SceneObject& states = Ui::Rect(page.Content(), "States", {40, 560, 200, 180});
        // The order here is the order of the states: button i passes i to SetValue, so this list
        // and the names below must stay in step.
        for (Engine::Color c : {Red, Green, Blue}) Ui::Panel(states, "State", {0, 0, 200, 180}, c);
        auto& ctrl = states.AddComponent<Vesk::ActiveStateCtrl>();
        ctrl.SetValue(0);
        const char* names[] = {"Red", "Green", "Blue"};
        // The buttons start at x 270, 410 and 550, each 120 wide with a gap of 20. The callback
        // copies i, which changes as the loop runs, while ctrl refers to the component on States
        // and not to a local of this constructor.
        for (int i = 0; i < 3; ++i)
            Ui::TextButton(page.Content(), names[i], {270.0f + 140 * i, 600, 120, 90}, names[i],
                           [&ctrl, i] { ctrl.SetValue(i); });

        // A box bobbing about where it was put (it peaks 2/3 s in).
        Ui::Label(page.Content(), "FloatTitle", {40, 480, 300, 40}, "Up-down float", 24, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
        Engine::Image& box = Ui::Panel(page.Content(), "Floating", {120, 160, 100, 100}, Blue);
        auto& bob = box.Owner().AddComponent<Vesk::UpDownFloat>();
        // The speed is an angle per second: a quarter turn (pi/2) in 40/60 s comes to about 2.36
        // radians a second, so a whole cycle up, down and back takes about 2.67 s.
        bob.SetSpeed(static_cast<float>(M_PI / 2 / (40.0 / 60.0)));
        bob.SetRange(200);

        Ui::Label(page.Content(), "LookTitle", {380, 480, 300, 40}, "Look at camera", 24, Engine::TextAnchor::MiddleLeft,
                  Ui::Colors::Dim);
        Engine::Image& bar = Ui::Panel(page.Content(), "Bar", {520, 140, 40, 300}, Green);
        bar.Owner().AddComponent<Vesk::LookCamera>();
        Engine::Camera& camera = page.Camera();
        // LookCamera was given no camera, so the page's own one is tagged as the main camera for a
        // lookup by tag to find.
        camera.Owner().SetTag("MainCamera");
        // The camera is rolled; the bar takes its rotation (the page's canvas is drawn unturned).
        camera.Owner().GetTransform().SetEulerAngles({0, 0, 30});
    }
};

#ifdef TUMBLEPOT_DEBUG_PANEL
// Commands that paint and size a swatch, so a call through the panel shows on the page.
class SwatchCommander : public Engine::Behaviour, public Vesk::IDebugCommander {
public:
    // PanelShow sets this right after adding the component. Paint and Width use it without a null
    // check, so it must be set before a command runs.
    Engine::Image* Swatch = nullptr;

    void Paint(std::int32_t index) {
        const Engine::Color colors[] = {Red, Green, Blue};
        // The test comes before the array is indexed: -1 or 3 throws here and leaves the swatch's
        // colour as it was.
        if (index < 0 || index > 2) throw Engine::ArgumentOutOfRangeError("a colour is 0, 1 or 2");
        Swatch->SetColor(colors[index]);
    }
    void Width(float width) {
        // The range is tested as a negated "inside" so that NaN is refused too; it fails both
        // comparisons, and a test for "below 10 or above 680" would let it through. Both ends are
        // allowed.
        if (!(width >= 10 && width <= 680)) throw Engine::ArgumentOutOfRangeError("a width is 10 to 680");
        auto* rect = Swatch->GetComponent<Engine::RectTransform>();
        rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
    void Say(std::string text, bool loud) { Engine::Log::Infof("gallery: {}{}", text, loud ? "!" : ""); }

    // These are the names filed in Operations below, so a command added or renamed in one place
    // needs the same change in the other.
    std::vector<std::string> GetCommands() override { return {"Paint", "Width", "Say"}; }
    void OnShow() override {}
    void OnHide() override {}
    const Vesk::DebugCommandTable& Operations() const override {
        // The table is built once, on the first call, and shared by all instances, so the returned
        // reference stays valid. It can be shared because it holds member function pointers, which
        // are not tied to one commander.
        static const Vesk::DebugCommandTable table = [] {
            Vesk::DebugCommandTable t;
            t.Add("Paint", &SwatchCommander::Paint, {Vesk::DebugParameterName{"index", "colour 0-2"}}, "Paint the swatch");
            t.Add("Width", &SwatchCommander::Width, {"width"}, "Swatch width");
            t.Add("Say", &SwatchCommander::Say, {"text", "loud"});
            return t;
        }();
        return table;
    }
};

struct PanelShow {
    explicit PanelShow(Page& page) {
        Ui::Label(page.Content(), "Hint", {40, 1060, 640, 50},
                  "Type a value, press Invoke. Anywhere: --debug-panel, hold the top-right corner 2 s", 18,
                  Engine::TextAnchor::MiddleLeft, Ui::Colors::Dim);
        Engine::SceneObject& area = Ui::Rect(page.Content(), "Commands", {0, 0, 720, 1050});
        auto& commander = area.AddComponent<SwatchCommander>();
        commander.Swatch = &Ui::Panel(area, "Swatch", {20, 40, 680, 120}, Ui::Colors::Bar);
        // The panel is built last, when the commander is already on the area and has its swatch.
        // It starts at y 190, 30 units above the swatch's top edge at 160.
        Vesk::DebugOverlay::BuildPanel(area, {20, 190, 680, 850});
    }
};
#endif

}  // namespace

namespace Gallery {

void AddFrameworkComponentScenes(Catalog& catalog) {
    catalog.Add({"framework-components", "Framework components",
                 "FPS text, sliders with percentages, a state switch, up-down float, look-at-camera",
                 [](Page& page) { page.Keep<ComponentShow>(page); }});
#ifdef TUMBLEPOT_DEBUG_PANEL
    catalog.Add({"debug-panel", "Debug panel", "Pick a command, type its values, invoke it",
                 [](Page& page) { page.Keep<PanelShow>(page); }});
#endif
}

}  // namespace Gallery
