#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

/// Turns pointer input into UI events. The front end, tests and replays feed it screen
/// positions (pixels from the bottom-left corner) per pointer id; each call is handled at
/// once. The element hit is the topmost raycast target under the pointer: overlay canvases
/// above the others, then higher sorting order, then later in the hierarchy (children over
/// parents, later siblings over earlier ones). Inactive objects, disabled graphics,
/// graphics with raycast target off, groups that do not block raycasts and points outside
/// a RectMask2D are passed through.
///
/// Down goes to the first down handler from the hit element up (else the click handler
/// becomes the press target); up goes to the press target; click follows when the release
/// hits the same click handler; a drag begins when the pointer has moved more than the
/// drag threshold, then every move drags, and the release ends it (after a drop on the
/// element under the pointer). A drag handler other than the press target takes the press
/// away (the press target gets its up, and no click).
class EventSystem : public RuntimeSystem {
public:
    /// The runtime's event system, added on first use.
    static EventSystem& Get(Runtime& runtime);
    static EventSystem& Get();

    void PointerDown(Vec2 screen, int pointerId = 0);
    void PointerMove(Vec2 screen, int pointerId = 0);
    void PointerUp(Vec2 screen, int pointerId = 0);
    void Scroll(Vec2 screen, Vec2 delta, int pointerId = -1);
    /// Typed text and editing keys go to the focused immediate-mode field, else to the
    /// selected input field.
    void TypeText(const std::string& utf8);
    enum class Key { Backspace, Return, Escape };
    void PressKey(Key key);
    /// A navigation move (arrow keys, pad) to the selected element.
    void Navigate(MoveDirection direction);

    /// Everything under the point, topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;

    SceneObject* CurrentSelected() const { return m_Selected.Get(); }
    /// Deselects the old selection and selects `object` (null: none).
    void SetSelected(SceneObject* object);

    /// Pixels a pressed pointer must move before a drag begins.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float px) { m_DragThreshold = px; }

    /// State of a pointer seen before, or null.
    const PointerEventData* Pointer(int pointerId) const;
    bool IsPointerOverElement(int pointerId) const;

    void OnFrame(Runtime& runtime, float deltaTime) override;

private:
    struct Dispatch;

    PointerEventData& Data(int pointerId);
    void Hover(PointerEventData& data, SceneObject* target);
    void ProcessDrag(PointerEventData& data);
    void UpdateRaycast(PointerEventData& data);

    std::map<int, PointerEventData> m_Pointers;
    Ref<SceneObject> m_Selected;
    float m_DragThreshold = 10.0f;
    mutable std::vector<RaycastResult> m_Hits;
    int m_Depth = 0;             // input calls on the stack (handlers may feed input back in)
    std::vector<int> m_Lifted;   // lifted fingers whose state goes once the outermost call ends
};

}  // namespace Engine
