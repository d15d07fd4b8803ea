/*
 * Routes each frame's input events to the UI and keeps a copy of what was applied. Open must come
 * first, since it decides whether Apply takes events from a loaded replay or from its caller;
 * Finish saves the copy at the end.
 */
#include "app/InputFeed.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/GameMainView.h"

namespace {

/// The pause key does what the main view's pause button does.
void PressPause() {
    // Only the first main view found in root order is pressed; with none in the active scene, the
    // key does nothing.
    for (const auto& root : Engine::Runtime::Get().ActiveScene().Roots())
        if (auto* view = root->GetComponentInChildren<UI::GameMainView>()) {
            view->OnPauseBtnClicked();
            return;
        }
}

}  // namespace

bool InputFeed::Open(const AppOptions& opt, std::string& error) {
    m_RecordPath = opt.Record;
    if (opt.Replay.empty()) return true;
    m_Replay = Engine::InputRecording::Load(opt.Replay, error);
    return m_Replay.has_value();
}

void InputFeed::Apply(std::int64_t frame, const std::vector<Engine::InputRecording::Event>& live) {
    using Kind = Engine::InputRecording::Kind;
    // A replay replaces live input entirely, even in frames for which it holds no events.
    const auto events = m_Replay ? m_Replay->At(frame) : live;
    auto& ui = Engine::EventSystem::Get();
    for (const auto& e : events) {
        switch (e.Type) {
            case Kind::Down: ui.PointerDown(e.Position, e.Pointer); break;
            case Kind::Move: ui.PointerMove(e.Position, e.Pointer); break;
            case Kind::Up: ui.PointerUp(e.Position, e.Pointer); break;
            case Kind::Pause: PressPause(); break;
            case Kind::Key: ui.PressKey(e.KeyCode); break;
            case Kind::Text: ui.TypeText(e.Text); break;
        }
        // Replayed events are recorded too.
        m_Recorded.Add(e);
    }
}

bool InputFeed::Finish(std::string& error) {
    return m_RecordPath.empty() || m_Recorded.Save(m_RecordPath, error);
}
