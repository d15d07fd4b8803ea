#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTraits.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

/// Runs an AnimatorController on its object: per layer one current state whose time
/// advances every frame (scaled time × Speed × the state's speed, or unscaled time), and
/// transitions that fire on parameters, triggers and exit times. Becoming enabled starts
/// again from the default states and parameter values. Template fields: "controller"
/// (a resource path such as "Animation/Button"), "speed", "unscaledTime".
class StateAnimator final : public Behaviour {
public:
    struct StateInfo {
        std::string_view Name;  ///< empty without a controller
        /// Plays so far: 0 at the start, 1 at the end of the first; past 1 it counts loops
        /// (a state that does not loop holds its last look there).
        float NormalizedTime = 0;
        float Length = 0;
        bool Loop = false;
        bool IsName(std::string_view name) const { return !Name.empty() && Name == name; }
    };

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }
    /// Takes a controller (null: none) and starts from its defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed > 0.0f ? speed : 0.0f; }
    bool UnscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }

    int LayerCount() const;
    /// Jumps to `state` of `layer` at `normalizedTime`; false (logged) for an unknown state or layer.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// An empty info for a layer that does not exist.
    StateInfo CurrentState(int layer = 0) const;
    /// The current state's value `name` ("scale", ...), or `fallback`.
    float StateValue(std::string_view name, float fallback = 0, int layer = 0) const;

    /// Parameters by name; an unknown name or a different type is logged and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Every parameter back to its default; triggers off.
    void ResetParameters();

    /// Advances by `deltaTime` seconds (before Speed) and fires the transitions that hold.
    void Update(float deltaTime);

    static void Describe(TypeBuilder<StateAnimator>& b);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct LayerState {
        int State = 0;
        double Time = 0;  // seconds in the current state, at its speed
    };

    void Bind() const;
    void Reset() const;
    int Parameter(std::string_view name, AnimatorController::ParameterType type, bool logMissing = true) const;
    bool Holds(const AnimatorController::Transition& t) const;
    const AnimatorController::State* Current(int layer) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    float m_Speed = 1;
    bool m_UnscaledTime = false;
    // Built for the controller they were made from; rebuilt when a template or a copy
    // brings another one.
    mutable const AnimatorController* m_Bound = nullptr;
    mutable std::vector<LayerState> m_Layers;
    mutable std::vector<float> m_Values;  // one per parameter
};

/// Controllers are written in templates as a resource path, or inline as an object.
template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AnimatorController>& out, TemplateReader& r);
    static void Copy(const std::shared_ptr<const AnimatorController>& s, std::shared_ptr<const AnimatorController>& d,
                     const CloneMap&) {
        d = s;
    }
};

}  // namespace Engine
