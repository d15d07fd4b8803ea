/*
 * Runs one state machine per controller layer. The controller is shared and const, so the current
 * states, their times and the parameter values live here, in arrays indexed like the controller's
 * own layer and parameter lists. Setters write parameters by name, and Update advances each layer
 * and tests its transitions against those values. Access to the arrays first goes through Bind,
 * which rebuilds them when the controller pointer has changed, so indices and controller always
 * belong together.
 */
#include "engine/animation/StateAnimator.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>

namespace Engine {
namespace {

using PType = AnimatorController::ParameterType;

const char* TypeName(PType t) {
    switch (t) {
        case PType::Float: return "Float";
        case PType::Int: return "Int";
        case PType::Bool: return "Bool";
        case PType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

// The template fields name the members themselves, not SetController, so a controller that arrives
// this way is picked up by the next call to Bind.
void StateAnimator::Describe(TypeBuilder<StateAnimator>& b) {
    b.Base<Behaviour>()
        .Field("controller", &StateAnimator::m_Controller)
        .Field("speed", &StateAnimator::m_Speed)
        .Field("unscaledTime", &StateAnimator::m_UnscaledTime);
}

void StateAnimator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    Reset();
}

// Compares only the pointer, so it is cheap enough for every query. It is const, with mutable
// fields behind it, because a plain getter may be the first call after a controller change.
void StateAnimator::Bind() const {
    if (m_Bound != m_Controller.get()) Reset();
}

// Without a controller both arrays stay empty, which is what makes LayerCount return 0 and Current
// return null.
void StateAnimator::Reset() const {
    m_Bound = m_Controller.get();
    m_Layers.clear();
    m_Values.clear();
    if (!m_Controller) return;
    for (const auto& layer : m_Controller->Layers()) m_Layers.push_back({layer.DefaultState, 0.0});
    for (const auto& p : m_Controller->Parameters()) m_Values.push_back(p.Default);
}

int StateAnimator::LayerCount() const {
    Bind();
    return static_cast<int>(m_Layers.size());
}

// With no controller m_Layers is empty, so the range check returns null before m_Controller is
// dereferenced.
const AnimatorController::State* StateAnimator::Current(int layer) const {
    Bind();
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size()) return nullptr;
    const auto& states = m_Controller->Layers()[static_cast<std::size_t>(layer)].States;
    return &states[static_cast<std::size_t>(m_Layers[static_cast<std::size_t>(layer)].State)];
}

bool StateAnimator::Play(std::string_view state, int layer, float normalizedTime) {
    Bind();
    if (!m_Controller) {
        Log::Warningf("animator on '{}' has no controller; cannot play state \"{}\"", Owner().Name(), state);
        return false;
    }
    const int index = m_Controller->FindState(layer, state);
    if (index < 0) {
        Log::Warningf("animator on '{}': no state \"{}\" in layer {} of {}", Owner().Name(), state, layer,
                      m_Controller->Source());
        return false;
    }
    LayerState& ls = m_Layers[static_cast<std::size_t>(layer)];
    ls.State = index;
    // NaN or infinity would stay in Time through every later addition in Update, so such input
    // starts the state at 0 instead.
    const float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    // Current already sees the new state, since ls.State was set above: 0.5 in a state 2 seconds
    // long starts at 1 second. This must stay after that assignment, or the old state's length
    // would be used.
    ls.Time = static_cast<double>(t) * Current(layer)->Length;
    return true;
}

// The time is not wrapped: 3 seconds into a 2 second state reads as 1.5, looping or not. Name is a
// view, so the info must not outlive the controller it came from.
StateAnimator::StateInfo StateAnimator::CurrentState(int layer) const {
    const AnimatorController::State* s = Current(layer);
    if (!s) return {};
    const double time = m_Layers[static_cast<std::size_t>(layer)].Time;
    return {s->Name, static_cast<float>(time / s->Length), s->Length, s->Loop};
}

float StateAnimator::StateValue(std::string_view name, float fallback, int layer) const {
    const AnimatorController::State* s = Current(layer);
    if (!s) return fallback;
    auto it = s->Values.find(name);
    return it == s->Values.end() ? fallback : it->second;
}

// Turns a name into an index into m_Values, or -1 for callers to skip on. Binding first guarantees
// that the index fits the array. `logMissing` silences only unknown names; a type mismatch is
// logged regardless.
int StateAnimator::Parameter(std::string_view name, PType type, bool logMissing) const {
    Bind();
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (index < 0) {
        if (logMissing) Log::Warningf("animator on '{}' has no parameter \"{}\"", Owner().Name(), name);
        return -1;
    }
    const PType actual = m_Controller->Parameters()[static_cast<std::size_t>(index)].Type;
    if (actual != type) {
        Log::Warningf("animator on '{}': parameter \"{}\" is a {}, not a {}", Owner().Name(), name, TypeName(actual),
                      TypeName(type));
        return -1;
    }
    return index;
}

// The trigger stays set across updates until a transition that tests it fires, or until it or all
// parameters are reset.
void StateAnimator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, PType::Trigger); i >= 0) m_Values[static_cast<std::size_t>(i)] = 1.0f;
}
void StateAnimator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, PType::Trigger); i >= 0) m_Values[static_cast<std::size_t>(i)] = 0.0f;
}
void StateAnimator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, PType::Bool); i >= 0) m_Values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
bool StateAnimator::GetBool(std::string_view name) const {
    int i = Parameter(name, PType::Bool);
    return i >= 0 && m_Values[static_cast<std::size_t>(i)] != 0.0f;
}
void StateAnimator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, PType::Float); i >= 0) m_Values[static_cast<std::size_t>(i)] = value;
}
float StateAnimator::GetFloat(std::string_view name) const {
    int i = Parameter(name, PType::Float);
    return i >= 0 ? m_Values[static_cast<std::size_t>(i)] : 0.0f;
}
// Stored as a float like every other type, so Holds can compare them all the same way; whole
// numbers are exact up to 16777216 in size.
void StateAnimator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, PType::Int); i >= 0) m_Values[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int StateAnimator::GetInteger(std::string_view name) const {
    int i = Parameter(name, PType::Int);
    return i >= 0 ? static_cast<int>(m_Values[static_cast<std::size_t>(i)]) : 0;
}

// Only the values change; unlike Reset, the layers keep their current states and times.
void StateAnimator::ResetParameters() {
    Bind();
    if (!m_Controller) return;
    const auto& params = m_Controller->Parameters();
    for (std::size_t i = 0; i < params.size(); ++i) m_Values[i] = params[i].Default;
}

// All conditions must hold. A transition without conditions therefore passes, and its exit time
// alone decides when it fires.
bool StateAnimator::Holds(const AnimatorController::Transition& t) const {
    using M = AnimatorController::ConditionMode;
    for (const auto& c : t.Conditions) {
        const float v = m_Values[static_cast<std::size_t>(c.Parameter)];
        bool ok = false;
        switch (c.Mode) {
            case M::If: ok = v != 0.0f; break;
            case M::IfNot: ok = v == 0.0f; break;
            case M::Greater: ok = v > c.Threshold; break;
            case M::Less: ok = v < c.Threshold; break;
            case M::Equals: ok = v == c.Threshold; break;
            case M::NotEqual: ok = v != c.Threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void StateAnimator::Update(float deltaTime) {
    Bind();
    if (!m_Controller) return;
    // A zero, negative or NaN delta stops time but not the transition checks below, so Update(0)
    // can still change state.
    const double dt = deltaTime > 0.0f ? static_cast<double>(deltaTime) * m_Speed : 0.0;
    const auto& layers = m_Controller->Layers();
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const auto& layer = layers[li];
        LayerState& ls = m_Layers[li];
        const auto& current = layer.States[static_cast<std::size_t>(ls.State)];
        ls.Time += dt * current.Speed;
        const double normalized = ls.Time / current.Length;
        // Transitions from any state come first, then those of the current state, in data order.
        const AnimatorController::Transition* fired = nullptr;
        // Pass 0 looks only at transitions with From == -1, pass 1 only at those leaving the
        // current state. The first match ends both loops, so a layer takes at most one transition
        // per update: A to B to C needs two.
        for (int pass = 0; pass < 2 && !fired; ++pass)
            for (const auto& t : layer.Transitions) {
                if (pass == 0 ? t.From != -1 : t.From != ls.State) continue;
                // Without this, an any-state transition on a bool that stays true would restart
                // its own target on every update.
                if (t.From == -1 && t.To == ls.State && !t.ToSelf) continue;
                // Compared with the unwrapped time, so an exit time of 0.75 also holds at 1.2, not
                // just inside a window of each loop.
                if (t.ExitTime && normalized < *t.ExitTime) continue;
                if (!Holds(t)) continue;
                fired = &t;
                break;
            }
        if (!fired) continue;
        // Only the triggers this transition tested are used up. It happens before the next layer
        // runs, so a later layer waiting on the same trigger no longer sees it.
        for (const auto& c : fired->Conditions)
            if (m_Controller->Parameters()[static_cast<std::size_t>(c.Parameter)].Type == PType::Trigger)
                m_Values[static_cast<std::size_t>(c.Parameter)] = 0.0f;
        ls.State = fired->To;
        // Time left over past the exit point is dropped; the new state begins at exactly 0.
        ls.Time = 0;
    }
}

void StateAnimator::OnEnable() { Reset(); }

void StateAnimator::OnFrame() {
    const Engine::Time& clock = Runtime::Get().GetTime();
    Update(m_UnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void FieldTraits<std::shared_ptr<const AnimatorController>>::Read(const nlohmann::json& j,
                                                                  std::shared_ptr<const AnimatorController>& out,
                                                                  TemplateReader& r) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        out = AnimatorController::Load(j.get<std::string>());
        if (!out) r.Fail("animator \"" + j.get<std::string>() + "\" could not be loaded");
        return;
    }
    if (!j.is_object()) r.Fail("expected an animator path or an inline animator object");
    static const std::string inlineSource = "inline";
    try {
        out = AnimatorController::FromJson(j, inlineSource);
    } catch (const FormatError& e) {
        // The reader names the file and this field; add the place inside the animator.
        std::string message = e.what();
        // Strips the placeholder source only when it leads the message: "inline: x" becomes "x", 8
        // characters shorter.
        if (message.rfind(inlineSource + ": ", 0) == 0) message.erase(0, inlineSource.size() + 2);
        r.Fail("in the animator at " + message);
    }
}

}  // namespace Engine
