// The component library's small scene and interface components: two countdowns (one runs
// out and hides), the camera size fitter on this window, a rotating element, and the mail
// button with the address it builds (shown, not opened).
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/AddressPreview.h"
#include "app/gallery/scenes/InterfaceScenes.h"

#include "components/scene/CameraSizeFitter.h"
#include "components/scene/Rotate.h"
#include "components/ui/SendMailBtn.h"
#include "components/ui/TimeColdDownComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

using Gallery::Ui::Label;
using Gallery::Ui::Panel;

namespace Tint {
constexpr Engine::Color Countdown{1.00f, 0.55f, 0.25f};
constexpr Engine::Color Spinner{0.55f, 0.35f, 0.90f};
constexpr Engine::Color Address{0.40f, 0.90f, 1.00f};
constexpr Engine::Color Fitted{0.95f, 0.85f, 0.30f};
}  // namespace Tint

// Each helper builds one band of the page from the top down; only the fitter's band needs a frame
// callback.
class SmallBoard {
public:
    // The callback writes through m_Opened, which stays null until Mail makes that label, so an
    // address must not arrive before the constructor is done. It also keeps this, so the board
    // must not move.
    explicit SmallBoard(Gallery::Page& page)
        : m_Preview([this](const std::string& address) {
              m_Opened->SetText(WrapEvery("Would open: " + address, 58));
          }) {
        Engine::SceneObject& content = page.Content();
        Countdowns(content);
        Fitter(content, page);
        Spinner(content);
        Mail(content);
    }

private:
    void Countdowns(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 1060, 640, 40}, "Countdowns from 2:05 and from 0.5 s", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        // The labels start at x = 40 and x = 380.
        for (int i = 0; i < 2; ++i) {
            Engine::Text& label = Label(content, "Countdown", {40.0f + 340 * static_cast<float>(i), 960, 300, 90}, "",
                                        72, Engine::TextAnchor::MiddleLeft, Tint::Countdown);
            auto& countdown = label.Owner().AddComponent<TimeColdDownComponent>();
            countdown.SetLabel(&label);
            // 125 seconds is the 2:05 of the caption; the other runs out after half a second.
            countdown.SetTime(i == 0 ? 125.0f : 0.5f);
        }
    }

    void Fitter(Engine::SceneObject& content, Gallery::Page& page) {
        // Tagged before the fitter is added, so the page's camera already carries the tag when the
        // fitter comes to life.
        page.Camera().Owner().SetTag("MainCamera");
        auto& fitter = content.AddComponent<CameraSizeFitter>();
        fitter.SetDesign(1080, 1920, 6);
        Label(content, "Caption", {40, 880, 640, 40}, "Camera size fitter, design 1080 x 1920 at 6", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        Engine::Text& shown = Label(content, "Fitted", {40, 836, 640, 40}, "", 26);
        // A bar as long as the camera's half-height, 60 points a unit.
        Engine::Image& bar = Panel(content, "HalfHeight", {40, 800, 600, 24}, Tint::Fitted);
        Engine::Camera* camera = &page.Camera();
        // The captured references name the label and the bar themselves, not locals of this
        // function, so they hold after it returns as long as those components live. The size is
        // read each frame, so the text and the bar follow any change to it.
        page.EachFrame([&shown, &bar, camera] {
            const float size = camera->OrthographicSize();
            // Four significant digits: 10.66667 reads 10.67.
            shown.SetText(fmt::format("{} x {} screen: half-height {:.4g}", Engine::Screen::Width(),
                                      Engine::Screen::Height(), size));
            // A half-height of 6 gives a bar 360 long.
            bar.GetRectTransform()->SetSizeDelta({size * 60, 24});
        });
    }

    void Spinner(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 760, 640, 40}, "Rotate: 100 degrees a second about y", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        Engine::Image& square = Panel(content, "Spinner", {360, 640, 200, 200}, Tint::Spinner);
        // With the pivot in the middle the square turns about its own centre. The position is set
        // afterwards because it places the pivot: at 360, a 200 wide square reaches from 260 to
        // 460.
        square.GetRectTransform()->SetPivot({0.5f, 0.5f});
        square.GetRectTransform()->SetAnchoredPosition({360, 620});
        square.Owner().AddComponent<Rotate>();
    }

    void Mail(Engine::SceneObject& content) {
        Label(content, "Caption", {40, 480, 640, 40}, "Mail button: the address it builds", 22,
              Engine::TextAnchor::MiddleLeft, Gallery::Ui::Colors::Dim);
        // The button's own handler does nothing; the mail component goes on the same object.
        auto& button = Gallery::Ui::TextButton(content, "Mail", {40, 380, 300, 90}, "Send a mail", [] {});
        auto& mail = button.Owner().AddComponent<SendMailBtn>();
        mail.Email = "team@example.org";
        // The ampersand here and the comma, percent sign and question mark in the body are
        // characters that addresses treat specially, so the label shows how BuildAddress writes
        // them.
        mail.Subject = "Hello & welcome";
        mail.Body = "Two words, 100% sure?";
        // The address is built once, after all three fields are set; changing them later would not
        // update this label.
        Label(content, "Address", {40, 260, 660, 110}, WrapEvery(mail.BuildAddress(), 58), 20,
              Engine::TextAnchor::UpperLeft, Tint::Address);
        m_Opened = &Label(content, "Opened", {40, 120, 660, 120}, "", 20, Engine::TextAnchor::UpperLeft,
                          Gallery::Ui::Colors::Text);
    }

    // Cuts the text into pieces of width bytes with a line break between them: 130 bytes at 58
    // give 58, 58 and 14, as substr stops at the end. Empty text stays empty. The width must be
    // above zero or the loop would not advance, and a cut can fall inside a word or a multi-byte
    // character.
    static std::string WrapEvery(const std::string& text, std::size_t width) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); i += width) out += (i ? "\n" : "") + text.substr(i, width);
        return out;
    }

    // Held by the board because its callback uses the board.
    Gallery::AddressPreview m_Preview;
    Engine::Text* m_Opened = nullptr;
};

}  // namespace

namespace Gallery::InterfaceScenes {

Scene SmallComponents() {
    return {"small-components", "Small scene and interface components",
            "Countdowns, the camera size fitter, Rotate and the mail button",
            [](Page& page) { page.Keep<SmallBoard>(page); }};
}

}  // namespace Gallery::InterfaceScenes
