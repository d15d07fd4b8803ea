/*
 * Runs immediate-mode text fields and labels: each call records a draw command, and the list
 * restarts with the first control call of a new frame. Pointer, text and key events are only
 * queued in one shared state, and a later TextField call applies them. Edited text is returned and
 * not kept, so the caller must pass it back in on the next frame.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/GuiSkin.h"

#include <optional>

namespace Engine {

namespace {

struct GuiState {
    // Starts at -1 so that frame 0 also counts as new.
    std::int64_t Frame = -1;
    int NextId = 0;
    int Focus = -1;
    std::optional<Vec2> PendingPress;  // top-left coordinates
    bool PressClaimed = false;
    // Typed text and keys in the order they came; a key has empty text.
    std::vector<std::pair<std::string, Gui::Key>> Input;
    std::vector<Gui::Command> Commands;
};

GuiState& State() {
    static GuiState s;
    return s;
}

std::int64_t FrameNow() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetTime().FrameCount() : 0;
}

/// Starts a new frame on the first call of one: a press no control claimed drops the focus.
GuiState& Begin() {
    GuiState& s = State();
    std::int64_t now = FrameNow();
    if (s.Frame != now) {
        // A press stays until the frame after a field first saw it, so the other fields of that
        // frame can test it too.
        if (s.PendingPress && s.PressClaimed) s.PendingPress.reset();
        s.Frame = now;
        s.NextId = 0;
        s.Commands.clear();
    }
    return s;
}

void EraseLastCodePoint(std::string& text) {
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Stops after the first byte that is not a UTF-8 continuation byte: for C3 A9 it removes
        // A9, then C3, and ends.
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

std::string Gui::TextField(Rect area, const std::string& text) {
    return TextField(area, text, GuiSkin::Current().TextField);
}

std::string Gui::TextField(Rect area, const std::string& text, const GuiStyle& style) {
    GuiState& s = Begin();
    // Ids follow call order, so focus belongs to a position in the sequence; drawing one more
    // control earlier moves it to a different field.
    int id = s.NextId++;
    if (s.PendingPress) {
        if (area.Contains(*s.PendingPress)) s.Focus = id;
        else if (s.Focus == id) s.Focus = -1;
        // Set on a miss as well, because the field has by then had its chance to take or lose
        // focus.
        s.PressClaimed = true;
    }
    std::string out = text;
    if (s.Focus == id) {
        for (const auto& [typed, key] : s.Input) {
            if (!typed.empty()) {
                for (char c : typed)
                    if (c != '\n' && c != '\r') out.push_back(c);  // single line
            } else if (key == Key::Backspace) {
                EraseLastCodePoint(out);
            } else {
                // Return or Escape ends editing, and whatever was queued after it is discarded by
                // the clear below.
                s.Focus = -1;
                break;
            }
        }
        s.Input.clear();
    }
    s.Commands.push_back({Kind::TextField, area, out, style, s.Focus == id});
    return out;
}

void Gui::Label(Rect area, const std::string& text, const GuiStyle& style) {
    GuiState& s = Begin();
    // Labels use up an id too, so they count in the order that focus depends on.
    ++s.NextId;
    s.Commands.push_back({Kind::Label, area, text, style, false});
}

const std::vector<Gui::Command>& Gui::Commands() { return Begin().Commands; }

bool Gui::HasFocus() { return State().Focus >= 0; }

void Gui::Reset() { State() = GuiState(); }

void Gui::OnPointerDown(Vec2 screen) {
    GuiState& s = State();
    // Flips y to measure from the top: at height 600, a press at y 580 becomes 20.
    s.PendingPress = Vec2{screen.x, static_cast<float>(Screen::Height()) - screen.y};
    s.PressClaimed = false;
    // Without any field drawn this frame or the next, the press lands nowhere.
    if (s.Commands.empty()) s.Focus = -1;
}

void Gui::OnText(const std::string& utf8) {
    // Empty text must not be queued, since an empty string marks a key entry and would be taken as
    // Backspace.
    if (!utf8.empty()) State().Input.emplace_back(utf8, Key::Backspace);
}

void Gui::OnKey(Key key) { State().Input.emplace_back(std::string(), key); }

}  // namespace Engine
