#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The data of a state animator: parameters, and per layer its states and the transitions
/// between them. Read from JSON (see Parse); shared by every animator that uses it.
class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string Name;
        ParameterType Type = ParameterType::Float;
        float Default = 0;  ///< Int and Bool defaults are stored as 0/1 and whole numbers
    };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int Parameter = 0;
        ConditionMode Mode = ConditionMode::If;
        float Threshold = 0;
    };
    struct Transition {
        int From = -1;  ///< -1: from any state
        int To = 0;
        std::vector<Condition> Conditions;
        std::optional<float> ExitTime;  ///< normalised time the source state must reach
        bool ToSelf = false;            ///< an any-state transition may re-enter its target
    };
    struct State {
        std::string Name;
        float Length = 1;  ///< seconds of one play at speed 1
        bool Loop = false;
        float Speed = 1;
        /// Named numbers a renderer or widget reads for this state's look ("scale", ...).
        std::map<std::string, float, std::less<>> Values;
    };
    struct Layer {
        std::string Name;
        std::vector<State> States;
        int DefaultState = 0;
        std::vector<Transition> Transitions;
    };

    /// Reads `json`; FormatError naming `source` and the place (line and column for
    /// syntax, the JSON pointer for content) when it is broken.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source);
    /// Reads an already parsed document (an animator written inside a template); errors name
    /// `source` and the JSON pointer.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc, const std::string& source);
    /// The controller in the resource at `path` (e.g. "Animation/Button"); null, logged,
    /// when it is missing or broken.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const std::string& Source() const { return m_Source; }
    const std::vector<Parameter>& Parameters() const { return m_Parameters; }
    const std::vector<Layer>& Layers() const { return m_Layers; }
    /// -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    friend struct ControllerReader;

    std::string m_Source;
    std::vector<Parameter> m_Parameters;
    std::vector<Layer> m_Layers;
};

}  // namespace Engine
