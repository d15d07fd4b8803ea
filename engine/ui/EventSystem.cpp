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

struct Hit {
    RaycastResult Result;
    std::size_t CanvasIndex;
};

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
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f) return false;
    out = Mat4::Scale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z}) * Mat4::Rotate(t.LocalRotation().Inverse()) *
          Mat4::Translate(-t.LocalPosition());
    return true;
}

// Walks the tree once, top down, carrying the parent's world-to-local matrix and rectangle,
// so each element costs one small matrix product instead of walks up its ancestors.
void Visit(SceneObject& o, int sortingOrder, const Mat4& parentInverse, const Rect* parentRect, Walk& w) {
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    bool blocked = false, masked = false;
    for (const auto& c : o.Components()) {
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(RectTransform)) rt = static_cast<RectTransform*>(c.get());
        else if (type == typeid(Canvas)) canvas = static_cast<Canvas*>(c.get());
        else if (type == typeid(CanvasGroup))
            blocked |= static_cast<CanvasGroup*>(c.get())->Enabled() && !static_cast<CanvasGroup*>(c.get())->BlocksRaycasts();
        else if (type == typeid(RectMask2D)) masked |= static_cast<RectMask2D*>(c.get())->Enabled();
    }
    if (canvas && canvas != w.Root) {
        if (!canvas->Enabled()) return;
        if (canvas->OverrideSorting()) sortingOrder = canvas->SortingOrder();
    }
    if (blocked) return;
    Rect rect;
    if (rt) rect = rt->SyncBelow(parentRect);
    Mat4 invLocal;
    if (!InverseLocal(o.GetTransform(), invLocal)) return;  // scaled to nothing: nothing to hit
    Mat4 inverse = invLocal * parentInverse;

    bool inside = false;
    float along = 0.0f;
    if (rt) {
        Vec3 origin = inverse.MultiplyPoint(w.RayOrigin), dir = inverse.MultiplyVector(w.RayDirection);
        if (std::fabs(dir.z) > 1e-9f) {
            along = -origin.z / dir.z;
            Vec3 local = origin + dir * along;
            inside = (w.BothWays || along >= 0.0f) && rect.Contains(local.XY());
        }
    }
    if (masked && !inside) return;
    if (inside) {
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
    ++w.Depth;
    for (const auto& child : o.Children()) Visit(*child, sortingOrder, inverse, rt ? &rect : nullptr, w);
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* o) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

EventSystem& EventSystem::Get(Runtime& runtime) {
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
        ++index;
        if (auto* gr = canvas->GetComponent<GraphicRaycaster>(); gr && !gr->Enabled()) continue;
        canvas->Refresh();
        const Camera* cam = canvas->EventCamera();
        if (!cam && canvas->RenderMode() == CanvasRenderMode::WorldSpace) continue;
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
    return d && d->PointerEnter;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data.Position, m_Hits);
    data.PointerCurrentRaycast = m_Hits.empty() ? RaycastResult{} : m_Hits.front();
}

void EventSystem::Hover(PointerEventData& data, SceneObject* target) {
    SceneObject* old = data.PointerEnter.Get();
    if (!target || !old) {
        for (const auto& h : data.Hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](auto& x) { x.OnPointerExit(data); });
        data.Hovered.clear();
        data.PointerEnter.Reset();
        if (!target) return;
    }
    if (old == target && data.PointerEnter) return;
    // Exit up to the first common ancestor, enter down from there.
    SceneObject* common = nullptr;
    if (old)
        for (SceneObject* o = target; o; o = o->Parent())
            if (IsAncestorOrSelf(o, old)) {
                common = o;
                break;
            }
    if (old) {
        for (SceneObject* o = old; o && o != common; o = o->Parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(o, [&](auto& x) { x.OnPointerExit(data); });
            std::erase_if(data.Hovered, [o](const Ref<SceneObject>& r) { return r.Get() == o || !r; });
        }
    }
    data.PointerEnter = target;
    data.EnterEventCamera = data.PointerCurrentRaycast.EventCamera;
    for (SceneObject* o = target; o && o != common; o = o->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](auto& x) { x.OnPointerEnter(data); });
        data.Hovered.push_back(o);
    }
}

void EventSystem::PointerDown(Vec2 screen, int pointerId) {
    Gui::OnPointerDown(screen);
    // A lost release: finish the old press first (that may drop the pointer's state).
    if (const PointerEventData* old = Pointer(pointerId); old && old->IsPressed) PointerUp(old->Position, pointerId);
    PointerEventData& data = Data(pointerId);
    data.Delta = {};
    data.Position = screen;
    data.Used = false;
    UpdateRaycast(data);
    SceneObject* current = data.PointerCurrentRaycast.Object.Get();
    Hover(data, current);

    data.IsPressed = true;
    data.EligibleForClick = true;
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = screen;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    data.PressEventCamera = data.PointerCurrentRaycast.EventCamera;

    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != CurrentSelected()) SetSelected(nullptr);

    SceneObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](auto& h) { h.OnPointerDown(data); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    data.ClickCount = 1;
    data.PointerPress = press;
    data.RawPointerPress = current;
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    if (data.PointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.PointerDrag.Get(), [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.PointerDrag.Get();
    if (!drag) return;
    if (!data.Dragging) {
        Vec2 moved = data.Position - data.PressPosition;
        if (data.UseDragThreshold && moved.SqrLength() < m_DragThreshold * m_DragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
        data.Dragging = true;
    }
    if (SceneObject* press = data.PointerPress.Get(); press != drag) {
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    if (SceneObject* d = data.PointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](auto& h) { h.OnDrag(data); });
}

void EventSystem::PointerMove(Vec2 screen, int pointerId) {
    // A finger that does not touch is nowhere; only a mouse hovers.
    if (const PointerEventData* known = Pointer(pointerId); pointerId >= 0 && (!known || !known->IsPressed)) return;
    PointerEventData& data = Data(pointerId);
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.Used = false;
    UpdateRaycast(data);
    Hover(data, data.PointerCurrentRaycast.Object.Get());
    if (data.IsPressed && data.Delta != Vec2{}) ProcessDrag(data);
}

void EventSystem::PointerUp(Vec2 screen, int pointerId) {
    PointerEventData& data = Data(pointerId);
    if (!data.IsPressed) return;  // a release without a press (focus came back mid-press)
    if (screen != data.Position) PointerMove(screen, pointerId);
    data.Delta = {};
    data.Used = false;
    SceneObject* current = data.PointerCurrentRaycast.Object.Get();

    if (SceneObject* press = data.PointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    SceneObject* press = data.PointerPress.Get();
    if (press && press == clickHandler && data.EligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(data); });
    else if (data.PointerDrag && data.Dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](auto& h) { h.OnDrop(data); });

    data.EligibleForClick = false;
    data.IsPressed = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    if (SceneObject* drag = data.PointerDrag.Get(); drag && data.Dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
    data.Dragging = false;
    data.PointerDrag.Reset();
    // A lifted finger hovers nothing; a mouse stays where it is.
    if (pointerId >= 0) {
        Hover(data, nullptr);
        m_Pointers.erase(pointerId);
    }
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta, int pointerId) {
    PointerEventData& data = Data(pointerId);
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.ScrollDelta = delta;
    data.Used = false;
    UpdateRaycast(data);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.PointerCurrentRaycast.Object.Get(),
                                                    [&](auto& h) { h.OnScroll(data); });
    data.ScrollDelta = {};
}

void EventSystem::SetSelected(SceneObject* object) {
    if (object == CurrentSelected()) return;
    BaseEventData data;
    if (SceneObject* old = CurrentSelected())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](auto& h) { h.OnDeselect(data); });
    m_Selected = object;
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [&](auto& h) { h.OnSelect(data); });
}

void EventSystem::TypeText(const std::string& utf8) {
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
    if (key == Key::Backspace) field->Backspace();
    else field->DeactivateInputField();
}

void EventSystem::Navigate(MoveDirection direction) {
    AxisEventData data;
    data.Direction = direction;
    switch (direction) {
        case MoveDirection::Left: data.MoveVector = {-1, 0}; break;
        case MoveDirection::Right: data.MoveVector = {1, 0}; break;
        case MoveDirection::Up: data.MoveVector = {0, 1}; break;
        case MoveDirection::Down: data.MoveVector = {0, -1}; break;
        case MoveDirection::None: break;
    }
    ExecuteEvents::Execute<IMoveHandler>(CurrentSelected(), [&](auto& h) { h.OnMove(data); });
}

void EventSystem::OnFrame(Runtime&, float) {
    for (Canvas* c : Canvas::All()) c->Refresh();
    if (SceneObject* s = CurrentSelected()) {
        BaseEventData data;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(s, [&](auto& h) { h.OnUpdateSelected(data); });
    }
}

}  // namespace Engine
