// The framework's window manager: three windows queued at once open one a frame and stack,
// only the top one shown, with the dimmer under it; a click on the dimmer closes the top
// window, the tabbed panel below switches pages, close buttons close, and the address button
// shows the address the desktop handler would open.
#include "app/gallery/GalleryPage.h"
#include "app/gallery/GalleryScenes.h"
#include "app/gallery/GalleryUi.h"
#include "app/gallery/scenes/AddressPreview.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/OpenUrlBtn.h"
#include "framework/ui/UICloseBtn.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"

#include <string>

namespace {

using Gallery::Ui::Label;
using Gallery::Ui::Panel;
using Gallery::Ui::TextButton;

namespace Tint {
// The page's rectangles sit in a content area 720 wide and 1130 high, and these colours tell its
// panels apart.
constexpr Engine::Color Main{0.92f, 0.72f, 0.22f};
constexpr Engine::Color WindowA{0.20f, 0.62f, 0.55f};
constexpr Engine::Color WindowB{0.30f, 0.32f, 0.42f};
constexpr Engine::Color WindowC{0.86f, 0.88f, 0.92f};
// One colour for each page of the tabbed panel. MakeTabbedPanel indexes this array with its loop
// counter, so a fourth tab needs a fourth colour here.
constexpr Engine::Color Pages[] = {{0.80f, 0.30f, 0.30f}, {0.30f, 0.75f, 0.35f}, {0.35f, 0.45f, 0.90f}};
constexpr Engine::Color Tab{0.45f, 0.48f, 0.58f};
constexpr Engine::Color TabOn{0.95f, 0.95f, 0.98f};
constexpr Engine::Color Close{0.70f, 0.25f, 0.25f};
}  // namespace Tint

const char* const WebAddress = "https://example.org/tumblepot";

// Builds the whole scene in its constructor and from then on only reacts to callbacks. Buttons,
// windows and the manager report through lambdas that hold `this`, so the desk must stay at one
// address for as long as the page can call them.
class WindowDesk {
public:
    // The preview's callback only stores `this`. It reads m_Address when it runs, so no address
    // may arrive before the label is assigned further down.
    explicit WindowDesk(Gallery::Page& page)
        : m_Preview([this](const std::string& address) { m_Address->SetText("Would open: " + address); }) {
        Engine::SceneObject& content = page.Content();
        Engine::Image& main = Panel(content, "MainInterface", {40, 900, 640, 210}, Tint::Main);
        Label(main.Owner(), "Title", {20, 130, 600, 60}, "Main interface", 30, Engine::TextAnchor::MiddleLeft,
              {0.15f, 0.12f, 0.05f});
        TextButton(main.Owner(), "Reopen", {20, 20, 300, 80}, "Open the windows", [this] { OpenAll(); });
        m_Stack = &Label(content, "Stack", {40, 820, 640, 60}, "", 24);
        m_Address = &Label(content, "Address", {40, 64, 640, 44}, "", 22);
        m_Status = &Label(content, "Status", {40, 16, 640, 44}, "", 22);

        m_Manager = &content.AddComponent<Vesk::UI::UIManager>();
        // The three windows and the dimmer are children of the content object, while the manager
        // gets the page's canvas as its root.
        m_Manager->SetUIRoot(&page.Canvas());
        // The dimmer lies over the content area (not the page's header) in a canvas of its own.
        Engine::Image& mask = Panel(content, "Mask", {0, 0, 720, 1130}, {0, 0, 0, 0});
        mask.Owner().AddComponent<Engine::Canvas>().SetOverrideSorting(true);
        // Canvas and button are added and the object is switched off before SetMask, so the
        // manager receives a finished, hidden dimmer. Its panel colour starts with alpha 0.
        mask.Owner().AddComponent<Engine::Button>();
        mask.Owner().SetActive(false);
        m_Manager->SetMask(&mask);

        // MakeWindow writes the new window's face here. The call for window C overwrites the face
        // of window A, and the address button and hint below rely on that: a window made after C
        // with the same variable would take them over. Window B keeps its face in a local of its
        // own.
        Engine::SceneObject* face = nullptr;
        m_A = &MakeWindow<Vesk::UI::UIWindow>(content, "Window A", {60, 140, 600, 640}, Tint::WindowA, face);
        m_B = &MakeTabbedPanel(content);
        m_C = &MakeWindow<Vesk::UI::UIWindow>(content, "Window C", {130, 330, 460, 360}, Tint::WindowC, face);
        m_C->mask = true;
        // The click callback is empty because the OpenUrlBtn on the same object carries the
        // address.
        Engine::Button& link = TextButton(*face, "Address", {30, 150, 400, 70}, "Open example.org", [] {});
        Engine::SceneObject& linkObject = link.Owner();
        linkObject.AddComponent<Vesk::UI::OpenUrlBtn>().url = WebAddress;
        Label(*face, "Hint", {30, 240, 400, 60}, "Click the dimmer to close", 22,
              Engine::TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.15f});
        // The line about the stack is polled each frame instead of being updated by events, so it
        // also follows windows that the manager opens or closes by itself.
        page.EachFrame([this] { ShowStack(); });
        // Comes last, as it passes on the manager and all three windows, which are null until the
        // lines above have run.
        OpenAll();
    }

private:
    // A window's object covers the content area at its origin (the manager puts an opened
    // window at local position zero); its face is the panel at `rect` inside it.
    template <typename W>
    W& MakeWindow(Engine::SceneObject& parent, const std::string& name, Engine::Rect rect, Engine::Color color,
                  Engine::SceneObject*& face) {
        Engine::SceneObject& root = Gallery::Ui::Rect(parent, name, Gallery::Page::ContentRect);
        // The window starts hidden; it is shown once the manager opens it.
        root.SetActive(false);
        auto& window = root.AddComponent<W>();
        face = &Panel(root, "Face", rect, color).Owner();
        // Title and close button are placed from the face's size. For window A, 600 by 640, the
        // title spans x 24 to 484 and the button 504 to 576, which leaves gaps of 20 and 24.
        Label(*face, "Name", {24, rect.height - 70, rect.width - 140, 56}, name, 28, Engine::TextAnchor::MiddleLeft,
              {0.08f, 0.08f, 0.12f});
        Engine::Button& closeButton = TextButton(*face, "Close", {rect.width - 96, rect.height - 76, 72, 60}, "X",
                                                 [] {}, 28, Tint::Close);
        Engine::SceneObject& closeObject = closeButton.Owner();
        closeObject.AddComponent<Vesk::UI::UICloseBtn>();
        // `name` is copied into the callback: the callers pass literals, so the parameter refers
        // to a temporary string that is gone long before the window closes.
        window.onClose = [this, name] { m_Status->SetText(name + " closed"); };
        return window;
    }

    Vesk::UI::UIPanel& MakeTabbedPanel(Engine::SceneObject& parent) {
        Engine::SceneObject* face = nullptr;
        auto& panel = MakeWindow<Vesk::UI::UIPanel>(parent, "Window B", {40, 120, 640, 680}, Tint::WindowB, face);
        Engine::SceneObject& tabs = Gallery::Ui::Rect(*face, "Tabs", {24, 500, 592, 80});
        Engine::SceneObject& pages = Gallery::Ui::Rect(*face, "Pages", {24, 24, 592, 460});
        // Tab i and page i are made in the same step, so the children of both roots run in the
        // same order. Tabs start at x 0, 200 and 400 and are 188 wide, so the last ends at 588 of
        // the 592 available.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // This `face` is the tab's own image and hides the window's face inside the loop.
            Engine::Image& face = Panel(tabs, "Tab " + n, {static_cast<float>(i) * 200, 0, 188, 80}, Tint::Tab);
            Engine::Image& mark = Panel(face.Owner(), "On", {0, 0, 188, 12}, Tint::TabOn);
            auto& toggle = face.Owner().AddComponent<Engine::Toggle>();
            toggle.SetTargetGraphic(&face);
            toggle.SetMark(&mark);
            Label(face.Owner(), "Label", {0, 12, 188, 68}, "Page " + n, 26, Engine::TextAnchor::MiddleCenter);
            Engine::Image& pageFace = Panel(pages, "Page " + n, {0, 0, 592, 460}, Tint::Pages[i]);
            Label(pageFace.Owner(), "Label", {24, 380, 544, 60}, "Page " + n + " of the tabbed panel", 26);
        }
        // Called once the tabs and pages exist. Pages go first, then tabs; both are pointers to
        // scene objects, so the compiler would not notice a swap.
        panel.SetRoots(&pages, &tabs);
        return panel;
    }

    void OpenAll() {
        // The queue opens its last entry first, one a frame: C ends on top.
        m_Manager->ShowView(m_C);
        m_Manager->ShowView(m_B);
        m_Manager->ShowView(m_A);
        m_Manager->AddActionOnBackMainUI([this] { m_Status->SetText("Back at the main interface"); });
    }

    void ShowStack() {
        std::string text = "Open, bottom to top:";
        // Cuts the 7 characters of "Window " from the object's name, so "Window A" adds " A". A
        // name shorter than that would make substr throw.
        for (Vesk::UI::UIWindow* w : m_Manager->Opening()) text += " " + w->Owner().Name().substr(7);
        if (m_Manager->Opening().empty()) text += " none";
        m_Stack->SetText(text);
    }

    Gallery::AddressPreview m_Preview;
    // The pointers below refer to components that belong to the page's scene objects; the desk
    // never deletes them.
    Vesk::UI::UIManager* m_Manager = nullptr;
    Vesk::UI::UIWindow* m_A = nullptr;
    Vesk::UI::UIPanel* m_B = nullptr;
    Vesk::UI::UIWindow* m_C = nullptr;
    Engine::Text* m_Stack = nullptr;
    Engine::Text* m_Address = nullptr;
    Engine::Text* m_Status = nullptr;
};

}  // namespace

namespace Gallery {

void AddFrameworkUiScenes(Catalog& catalog) {
    // The desk is built when this callback runs with a page, not when the catalogue is filled.
    catalog.Add({"window-framework", "Windows and tabbed panels",
                 "Three windows stack; click the dimmer, the tabs, X and the address button",
                 [](Page& page) { page.Keep<WindowDesk>(page); }});
}

}  // namespace Gallery
