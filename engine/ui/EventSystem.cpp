/*
 * Turns pointer, scroll, text and key input into calls on the UI handler interfaces. Pointer input
 * is raycast through the enabled root canvases, and the front hit decides who is hovered, pressed,
 * dragged or clicked. PointerEventData keeps a press together from PointerDown through PointerMove
 * to PointerUp. Handlers may call back in, so Dispatch counts the nesting and holds a lifted
 * finger's state until the outermost call ends. Text, keys and moves go by the one selected
 * object, though a focused Gui takes text and keys first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Gui.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/IUpdateSelectedHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Engine {

namespace {

// A result plus the index of its root canvas, which the sort needs to break ties.
struct Hit {
    RaycastResult Result;
    std::size_t CanvasIndex;
};

// What one canvas's walk shares between its Visit calls. Depth runs on through the whole tree
// instead of restarting in each branch.
struct Walk {
    Vec3 RayOrigin;
    Vec3 RayDirection;
    bool BothWays;  // an overlay's line runs both ways; a camera sees only forwards
    const Camera* EventCamera;
    Canvas* Root;
    std::size_t CanvasIndex;
    bool Overlay;
    Vec2 Screen;
    int Depth = 0;
    std::vector<Hit>& Out;
};

/// World-to-local of a child from its parent's, without a general matrix inverse.
bool InverseLocal(const Transform& t, Mat4& out) {
    Vec3 s = t.LocalScale();
    // A zero scale flattens the element and has no inverse.
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return false;
    // Undoes the steps of a local transform in reverse order: move, then rotation, then scale.
    // With position 10, no rotation and scale 2, a parent coordinate of 14 becomes (14 - 10) / 2 =
    // 2.
    out = Mat4::Scale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z}) * Mat4::Rotate(t.LocalRotation().Inverse()) *
          Mat4::Translate(-t.LocalPosition());
    return true;
}

// Walks the tree once, top down, carrying the parent's world-to-local matrix and rectangle,
// so each element costs one small matrix product instead of walks up its ancestors.
void Visit(SceneObject& o, int sortingOrder, const Mat4& parentInverse, const Rect* parentRect, Walk& w) {
    // Looking at the object's own flag is enough, since the walk does not get below an inactive
    // parent.
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    bool blocked = false, masked = false;
    // Collects what matters in a single pass. The comparison is by exact type, so a class derived
    // from one of these is not recognised here.
    for (const auto& c : o.Components()) {
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(RectTransform)) rt = static_cast<RectTransform*>(c.get());
        else if (type == typeid(Canvas)) canvas = static_cast<Canvas*>(c.get());
        else if (type == typeid(CanvasGroup))
            blocked |= static_cast<CanvasGroup*>(c.get())->Enabled() && !static_cast<CanvasGroup*>(c.get())->BlocksRaycasts();
        else if (type == typeid(RectMask2D)) masked |= static_cast<RectMask2D*>(c.get())->Enabled();
    }
    // The root's own order came in as the argument. A nested canvas that is disabled hides its
    // whole subtree; one that overrides changes the order for itself and what is below it, while
    // its siblings keep theirs because the parameter is a copy.
    if (canvas && canvas != w.Root) {
        if (!canvas->Enabled()) return;
        if (canvas->OverrideSorting()) sortingOrder = canvas->SortingOrder();
    }
    // Returning here also leaves out the children, so a group that lets pointers through does so
    // for its whole subtree.
    if (blocked) return;
    Rect rect;
    if (rt) rect = rt->SyncBelow(parentRect);
    Mat4 invLocal;
    if (!InverseLocal(o.GetTransform(), invLocal)) return;  // scaled to nothing: nothing to hit
    // Takes a world point to the parent's space first, then to this element's.
    Mat4 inverse = invLocal * parentInverse;

    bool inside = false;
    float along = 0.0f;
    if (rt) {
        Vec3 origin = inverse.MultiplyPoint(w.RayOrigin), dir = inverse.MultiplyVector(w.RayDirection);
        // A line running along the element's plane does not cross it, and dividing by a z near
        // zero would be useless.
        if (std::fabs(dir.z) > 1e-9f) {
            // Solves origin.z + along * dir.z = 0: from z = -100 with direction 1, along is 100.
            // Origin and direction went through the same matrix, so `along` marks the same point
            // on the world ray and serves for WorldPosition below.
            along = -origin.z / dir.z;
            Vec3 local = origin + dir * along;
            inside = (w.BothWays || along >= 0.0f) && rect.Contains(local.XY());
        }
    }
    // A mask hides the children where the pointer is outside it, even those that stick out under
    // the pointer.
    if (masked && !inside) return;
    if (inside) {
        // The first graphic that accepts the point stands for the object, so an object gives one
        // hit at most.
        for (const auto& c : o.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || c->IsPendingDestroy() || !g->Enabled() || !g->RaycastTarget() ||
                !g->IsRaycastLocationValid(w.Screen, w.EventCamera))
                continue;
            RaycastResult r;
            r.Object = &o;
            r.HitGraphic = g;
            r.RootCanvas = w.Root;
            r.EventCamera = const_cast<Camera*>(w.EventCamera);
            r.SortingOrder = sortingOrder;
            r.Depth = w.Depth;
            r.Overlay = w.Overlay;
            r.WorldPosition = w.RayOrigin + w.RayDirection * along;
            r.ScreenPosition = w.Screen;
            r.Distance = w.EventCamera ? along : 0.0f;
            w.Out.push_back({r, w.CanvasIndex});
            break;
        }
    }
    // Counts in drawing order, parents before children: a parent at 0 has its first child at 1, a
    // grandchild there at 2 and the second child at 3. Higher means further in front.
    ++w.Depth;
    // A child of an object without a RectTransform gets no parent rectangle.
    for (const auto& child : o.Children()) Visit(*child, sortingOrder, inverse, rt ? &rect : nullptr, w);
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* o) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

EventSystem& EventSystem::Get(Runtime& runtime) {
    // Makes the system on first use; later calls find the same one.
    if (auto* es = runtime.GetSystem<EventSystem>()) return *es;
    return runtime.AddSystem<EventSystem>();
}

EventSystem& EventSystem::Get() { return Get(Runtime::Get()); }

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<Hit> hits;
    std::size_t index = 0;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsRootCanvas()) continue;
        // Counts root canvases in the order they were enabled, including those skipped below; the
        // sort just compares the numbers.
        ++index;
        // A disabled raycaster takes the canvas out, but a canvas without one is still hit.
        if (auto* gr = canvas->GetComponent<GraphicRaycaster>(); gr && !gr->Enabled()) continue;
        // Brings the canvas up to date first, so a screen or camera change since the last frame
        // does not shift the hits.
        canvas->Refresh();
        const Camera* cam = canvas->EventCamera();
        if (!cam && canvas->RenderMode() == CanvasRenderMode::WorldSpace) continue;
        // An overlay's world units are screen pixels, so the screen point itself is where its line
        // starts.
        Ray ray = cam ? cam->ScreenPointToRay(screen) : Ray({screen.x, screen.y, 0.0f}, Vec3::Forward());
        Walk w{ray.Origin, ray.Direction, cam == nullptr, cam, canvas, index, canvas->IsOverlay(), screen, 0, hits};
        // The canvas object's parents are walked once here; below it the walk carries them.
        SceneObject& top = canvas->Owner();
        Transform* parent = top.GetTransform().Parent();
        Mat4 parentInverse = parent ? parent->WorldToLocal() : Mat4::Identity();
        RectTransform* parentRt = top.Parent() ? top.Parent()->GetComponent<RectTransform>() : nullptr;
        Rect parentRect;
        if (parentRt) {
            parentRt->Sync();
            parentRect = parentRt->GetRect();
        }
        Visit(top, canvas->SortingOrder(), parentInverse, parentRt ? &parentRect : nullptr, w);
    }
    // Front first: overlays before canvases seen by a camera, then the higher sorting order, then
    // the canvas enabled later, then the greater depth. Elements of a nested canvas carry their
    // root's index, so at equal order they compare by depth. Distance plays no part.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.Result.Overlay != b.Result.Overlay) return a.Result.Overlay;
        if (a.Result.SortingOrder != b.Result.SortingOrder) return a.Result.SortingOrder > b.Result.SortingOrder;
        if (a.CanvasIndex != b.CanvasIndex) return a.CanvasIndex > b.CanvasIndex;
        return a.Result.Depth > b.Result.Depth;
    });
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.Result);
}

PointerEventData& EventSystem::Data(int pointerId) {
    // Creates the state when a pointer is first seen, whereas Pointer just looks it up.
    auto [it, fresh] = m_Pointers.try_emplace(pointerId);
    if (fresh) it->second.PointerId = pointerId;
    return it->second;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
    const PointerEventData* d = Pointer(pointerId);
    // PointerEnter is a Ref, so this turns false once the hovered object is destroyed, even before
    // the next move.
    return d && d->PointerEnter;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data.Position, m_Hits);
    // Copied out of m_Hits, a buffer that a nested call from a handler would overwrite. No hit
    // leaves a blank result.
    data.PointerCurrentRaycast = m_Hits.empty() ? RaycastResult{} : m_Hits.front();
}

// Handlers may destroy anything (their own object, its parents, the whole scene) and may
// feed input back in: targets are held as Refs and looked up again after every call.
void EventSystem::Hover(PointerEventData& data, SceneObject* targetObject) {
    const Ref<SceneObject> target = targetObject;
    if (!targetObject || !data.PointerEnter) {
        // Works on a copy, because an exit handler that feeds input back in can change the list
        // during the loop.
        const std::vector<Ref<SceneObject>> hovered = data.Hovered;
        for (const auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h, [&](auto& x) { x.OnPointerExit(data); });
        data.Hovered.clear();
        data.PointerEnter.Reset();
    }
    SceneObject* t = target.Get();
    if (!t) return;
    SceneObject* old = data.PointerEnter.Get();
    if (old == t) return;
    // Exit up to the first common ancestor, enter down from there; both chains are taken
    // before any handler runs.
    SceneObject* common = nullptr;
    // Climbs from the new target until it meets the old one's chain. Moving between two buttons of
    // one panel stops at the panel, which then gets neither an exit nor an enter.
    if (old)
        for (SceneObject* o = t; o; o = o->Parent())
            if (IsAncestorOrSelf(o, old)) {
                common = o;
                break;
            }
    std::vector<Ref<SceneObject>> exits, enters;
    // Without a common ancestor both chains reach up to their roots. Each is listed from the
    // innermost object outwards, and the handlers run in that order.
    for (SceneObject* o = old; o && o != common; o = o->Parent()) exits.emplace_back(o);
    for (SceneObject* o = t; o && o != common; o = o->Parent()) enters.emplace_back(o);
    for (const Ref<SceneObject>& o : exits) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](auto& x) { x.OnPointerExit(data); });
        std::erase_if(data.Hovered, [&](const Ref<SceneObject>& r) { return r == o || !r; });
    }
    // Set before the enter handlers run, so a nested move over the same object finds it already
    // entered and does not enter it twice.
    data.PointerEnter = target;
    data.EnterEventCamera = data.PointerCurrentRaycast.EventCamera;
    for (const Ref<SceneObject>& o : enters) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](auto& x) { x.OnPointerEnter(data); });
        // An enter handler may have destroyed the object, which then is not recorded as hovered.
        if (o) data.Hovered.push_back(o);
    }
}

// Marks one input call as running. It has to be declared before the reference to the pointer's
// state, since its end may erase that state. A PointerUp made from inside PointerDown runs at
// depth 2 and erases nothing; when PointerDown ends, the finger is pressed again and its state is
// kept.
struct EventSystem::Dispatch {
    EventSystem& System;
    explicit Dispatch(EventSystem& system) : System(system) { ++System.m_Depth; }
    ~Dispatch() {
        if (--System.m_Depth > 0) return;
        // A lifted finger's state goes only now: outer calls may still be using it.
        for (int id : System.m_Lifted)
            if (auto it = System.m_Pointers.find(id); it != System.m_Pointers.end() && !it->second.IsPressed)
                System.m_Pointers.erase(it);
        System.m_Lifted.clear();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
};

void EventSystem::PointerDown(Vec2 screen, int pointerId) {
    Dispatch dispatch(*this);
    Gui::OnPointerDown(screen);
    // A lost release: finish the old press first (that may drop the pointer's state).
    if (const PointerEventData* old = Pointer(pointerId); old && old->IsPressed) PointerUp(old->Position, pointerId);
    PointerEventData& data = Data(pointerId);
    data.Delta = {};
    data.Position = screen;
    data.Used = false;
    UpdateRaycast(data);
    // Held as a Ref, because the hover handlers called next may destroy the object.
    const Ref<SceneObject> current = data.PointerCurrentRaycast.Object;
    Hover(data, current.Get());

    data.IsPressed = true;
    data.EligibleForClick = true;
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = screen;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    data.PressEventCamera = data.PointerCurrentRaycast.EventCamera;

    // A press that does not lead to the selected object clears the selection. This comes before
    // the down handlers, so one of them can select its own object and keep it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current.Get()) != CurrentSelected()) SetSelected(nullptr);

    Ref<SceneObject> press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current.Get(), [&](auto& h) { h.OnPointerDown(data); });
    // A down handler that destroyed its object still took the press.
    if (press.Handle().IsNull()) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get());
    data.ClickCount = 1;
    data.PointerPress = press;
    data.RawPointerPress = current;
    // Looked up apart from the press target, so the two may differ: a button inside a draggable
    // list takes the press while the list takes the drag.
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current.Get());
    // UseDragThreshold was set above, so this handler can turn it off and have the drag start with
    // the first movement.
    if (data.PointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.PointerDrag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    const Ref<SceneObject> drag = data.PointerDrag;
    if (!drag) return;
    if (!data.Dragging) {
        Vec2 moved = data.Position - data.PressPosition;
        // Measured from where the press began, so slow movement adds up. Comparing squares saves a
        // root: with a threshold of 10, a move of (6, 8) gives 100 and starts the drag.
        if (data.UseDragThreshold && moved.SqrLength() < m_DragThreshold * m_DragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so that handler still sees Dragging as false.
        data.Dragging = true;
    }
    // A drag taken by another object ends the press: the pressed one gets its up event now and no
    // click later. If one object takes both, it stays pressed and can still be clicked on release.
    if (data.PointerPress != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress, [&](auto& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    // Read again from data, since a handler above may have ended the drag.
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag, [&](auto& h) { h.OnDrag(data); });
}

// Ids from 0 up are fingers and negative ones the mouse.
void EventSystem::PointerMove(Vec2 screen, int pointerId) {
    // A finger that does not touch is nowhere; only a mouse hovers.
    if (const PointerEventData* known = Pointer(pointerId); pointerId >= 0 && (!known || !known->IsPressed)) return;
    Dispatch dispatch(*this);
    PointerEventData& data = Data(pointerId);
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.Used = false;
    UpdateRaycast(data);
    Hover(data, data.PointerCurrentRaycast.Object.Get());
    // Without actual movement no drag event is sent, even while pressed.
    if (data.IsPressed && data.Delta != Vec2{}) ProcessDrag(data);
}

void EventSystem::PointerUp(Vec2 screen, int pointerId) {
    Dispatch dispatch(*this);
    PointerEventData& data = Data(pointerId);
    if (!data.IsPressed) return;  // a release without a press (focus came back mid-press)
    // Treats a release at a new place as a last move, so raycast, hover and drag are current
    // before the release is decided.
    if (screen != data.Position) PointerMove(screen, pointerId);
    data.Delta = {};
    data.Used = false;
    const Ref<SceneObject> current = data.PointerCurrentRaycast.Object;

    // The order is fixed: up, then click or drop, then end of drag.
    ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress, [&](auto& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.Get());
    SceneObject* press = data.PointerPress.Get();
    // A click needs the release to lead to the same object that took the press; sliding off a
    // button before letting go gives none. A click also rules out a drop.
    if (press && press == clickHandler && data.EligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
    else if (data.PointerDrag && data.Dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current.Get(), [&](auto& h) { h.OnDrop(data); });

    data.EligibleForClick = false;
    // Cleared before OnEndDrag, so a release fed in from that handler returns at once.
    data.IsPressed = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    if (data.PointerDrag && data.Dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag, [&](auto& h) { h.OnEndDrag(data); });
    data.Dragging = false;
    // Reset after OnEndDrag, which still needs its target.
    data.PointerDrag.Reset();
    // A lifted finger hovers nothing; a mouse stays where it is.
    if (pointerId >= 0) {
        Hover(data, nullptr);
        // Listed here and erased by the outermost Dispatch, since callers further out may still
        // hold the state.
        m_Lifted.push_back(pointerId);
    }
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta, int pointerId) {
    Dispatch dispatch(*this);
    PointerEventData& data = Data(pointerId);
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.ScrollDelta = delta;
    data.Used = false;
    UpdateRaycast(data);
    // Offered from the object under the pointer upwards, so a list can scroll while the pointer is
    // over one of its items. Hover is left as it was.
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.PointerCurrentRaycast.Object.Get(),
                                                    [&](auto& h) { h.OnScroll(data); });
    // Cleared so that later events of this pointer do not carry an old scroll amount.
    data.ScrollDelta = {};
}

void EventSystem::SetSelected(SceneObject* object) {
    if (object == CurrentSelected()) return;
    const Ref<SceneObject> next = object;  // the deselect handler may destroy it
    BaseEventData data;
    // m_Selected still names the old object while OnDeselect runs, and the new one by the time
    // OnSelect does.
    ExecuteEvents::Execute<IDeselectHandler>(m_Selected, [&](auto& h) { h.OnDeselect(data); });
    m_Selected = next;
    ExecuteEvents::Execute<ISelectHandler>(next, [&](auto& h) { h.OnSelect(data); });
}

void EventSystem::TypeText(const std::string& utf8) {
    // Text goes to one receiver: the Gui if it has focus, else the selected input field while it
    // is being edited. Otherwise it is dropped.
    if (Gui::HasFocus()) {
        Gui::OnText(utf8);
        return;
    }
    if (SceneObject* s = CurrentSelected())
        if (auto* field = s->GetComponent<InputField>(); field && field->IsFocused()) field->AppendText(utf8);
}

void EventSystem::PressKey(Key key) {
    if (Gui::HasFocus()) {
        Gui::OnKey(key == Key::Backspace ? Gui::Key::Backspace : key == Key::Return ? Gui::Key::Return : Gui::Key::Escape);
        return;
    }
    SceneObject* s = CurrentSelected();
    auto* field = s ? s->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused()) return;
    // Return and Escape both end the editing of a field.
    if (key == Key::Backspace) field->Backspace();
    else field->DeactivateInputField();
}

void EventSystem::Navigate(MoveDirection direction) {
    AxisEventData data;
    data.Direction = direction;
    switch (direction) {
        // The y axis points up, so Up is +1.
        case MoveDirection::Left: data.MoveVector = {-1, 0}; break;
        case MoveDirection::Right: data.MoveVector = {1, 0}; break;
        case MoveDirection::Up: data.MoveVector = {0, 1}; break;
        case MoveDirection::Down: data.MoveVector = {0, -1}; break;
        case MoveDirection::None: break;
    }
    ExecuteEvents::Execute<IMoveHandler>(CurrentSelected(), [&](auto& h) { h.OnMove(data); });
}

void EventSystem::OnFrame(Runtime&, float) {
    // Canvases are fitted before the selected object's handler runs, so that handler sees the
    // current layout.
    for (Canvas* c : Canvas::All()) c->Refresh();
    if (SceneObject* s = CurrentSelected()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(s, [&](auto& h) { h.OnUpdateSelected(data); });
    }
}

}  // namespace Engine
