/*
 * Reads an animator's JSON into an AnimatorController and looks its parameters and states up by
 * name. Parse, FromJson and Load all end in ControllerReader::Read, which walks the document with
 * a Reader that tracks the current path for error messages. Names are turned into indices on the
 * way, so the order is fixed: parameters before layers, and within a layer states before the
 * default state and transitions. The first error throws, and the half-built controller is dropped.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Error.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace Engine {
namespace {

using Json = nlohmann::json;

/// Walks the document keeping the JSON pointer of the value being read, for error places.
class Reader {
public:
    /// `text` (may be empty) adds the line and column to errors.
    Reader(const std::string& source, std::string_view text) : m_Source(source), m_Text(text) {}

    // Throws with the path as it stands, so call it inside the At of the value at fault. Being
    // noreturn, it lets Named and StateIndex end without a return.
    [[noreturn]] void Fail(const std::string& message) const {
        throw JsonText::ErrorAtPointer(m_Text, m_Path.empty() ? "/" : m_Path, m_Source, message);
    }
    // Adds a key to the path while fn runs, then cuts back to the old length: inside "layers", key
    // "0" makes "/layers/0". If fn throws, the cut is skipped, which does not matter since the
    // error ends the whole read.
    template <typename Fn>
    void At(const std::string& key, Fn&& fn) {
        const std::size_t keep = m_Path.size();
        m_Path += "/" + key;
        fn();
        m_Path.resize(keep);
    }
    /// The member `key` of `obj`, or null; a reference, unlike json::value.
    static const Json& Member(const Json& obj, const char* key) {
        // Static, as the reference handed out must outlive the call. A missing key thus reads as
        // null, and the caller's type check reports it at the key's own path.
        static const Json none;
        auto it = obj.find(key);
        return it == obj.end() ? none : *it;
    }
    const Json& Object(const Json& j) const {
        if (!j.is_object()) Fail("expected an object");
        return j;
    }
    const Json& Array(const Json& j) const {
        if (!j.is_array()) Fail("expected an array");
        return j;
    }
    std::string Text(const Json& j) {
        if (!j.is_string() || j.get<std::string>().empty()) Fail("expected a non-empty text");
        return j.get<std::string>();
    }
    float Number(const Json& j) {
        if (!j.is_number()) Fail("expected a number");
        // Tested as a double before the cast, since a value beyond float's range, such as 1e39,
        // has no defined conversion.
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            Fail("number out of range of a 32-bit float");
        return static_cast<float>(v);
    }
    /// A whole number that an int holds, kept as a float like every parameter value.
    float Int(const Json& j) {
        if (!j.is_number_integer()) Fail("expected a whole number");
        // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64 would turn
        // into -1 and pass.
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    j.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Fail("number out of range of an int");
        return static_cast<float>(j.get<std::int64_t>());
    }
    bool Bool(const Json& j) {
        if (!j.is_boolean()) Fail("expected true or false");
        return j.get<bool>();
    }
    // Reports a key outside the list at that key's path, so that a misspelt optional key does not
    // quietly fall back to its default.
    void OnlyKeys(const Json& obj, std::initializer_list<std::string_view> keys) {
        for (const auto& item : obj.items()) {
            const std::string& key = item.key();
            bool known = false;
            for (std::string_view k : keys) known = known || key == k;
            if (!known) At(key, [&] { Fail("unknown key \"" + key + "\""); });
        }
    }

private:
    const std::string& m_Source;
    std::string_view m_Text;
    std::string m_Path;
};

// Turns a name into the enum value at the same position, so each list must follow the enum's
// declaration: "Bool" is third in ParameterType and gives 2.
template <typename E, std::size_t N>
E Named(Reader& r, const Json& j, const std::array<const char*, N>& names) {
    const std::string s = r.Text(j);
    for (std::size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<E>(i);
    std::string known;
    for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    r.Fail("unknown value \"" + s + "\" (expected one of " + known + ")");
}

}  // namespace

// A friend of AnimatorController, so it can fill the private members that the public interface
// exposes as const.
struct ControllerReader {
    static void ReadParameters(Reader& r, const Json& list, AnimatorController& c) {
        using P = AnimatorController::ParameterType;
        r.Array(list);
        for (std::size_t i = 0; i < list.size(); ++i)
            r.At(std::to_string(i), [&] {
                const Json& o = r.Object(list[i]);
                r.OnlyKeys(o, {"name", "type", "default"});
                AnimatorController::Parameter p;
                r.At("name", [&] { p.Name = r.Text(Reader::Member(o, "name")); });
                // The parameter is not in the list yet, so a match is an earlier one. Names must
                // be unique because conditions find their parameter by name.
                if (c.FindParameter(p.Name) >= 0) r.At("name", [&] { r.Fail("parameter \"" + p.Name + "\" is given twice"); });
                r.At("type", [&] { p.Type = Named<P>(r, Reader::Member(o, "type"), std::array{"Float", "Int", "Bool", "Trigger"}); });
                // Comes after the type, which decides how the default is read: true for a Bool is
                // stored as 1, and a number for a Bool fails. Without the key, Default stays 0.
                if (auto it = o.find("default"); it != o.end())
                    r.At("default", [&] {
                        if (p.Type == P::Trigger) r.Fail("a trigger has no default");
                        if (p.Type == P::Bool) p.Default = r.Bool(*it) ? 1.0f : 0.0f;
                        else if (p.Type == P::Int) p.Default = r.Int(*it);
                        else p.Default = r.Number(*it);
                    });
                c.m_Parameters.push_back(std::move(p));
            });
    }

    static void ReadState(Reader& r, const Json& o, AnimatorController::Layer& layer) {
        r.Object(o);
        r.OnlyKeys(o, {"name", "length", "loop", "speed", "values"});
        AnimatorController::State s;
        r.At("name", [&] { s.Name = r.Text(Reader::Member(o, "name")); });
        // Only this layer's states are compared, so two layers may use the same state name.
        for (const auto& other : layer.States)
            if (other.Name == s.Name) r.At("name", [&] { r.Fail("state \"" + s.Name + "\" is given twice"); });
        if (auto it = o.find("length"); it != o.end())
            r.At("length", [&] {
                s.Length = r.Number(*it);
                if (!(s.Length > 0)) r.Fail("a state's length must be above 0 seconds");
            });
        if (auto it = o.find("loop"); it != o.end()) r.At("loop", [&] { s.Loop = r.Bool(*it); });
        if (auto it = o.find("speed"); it != o.end())
            r.At("speed", [&] {
                s.Speed = r.Number(*it);
                if (s.Speed < 0) r.Fail("a state's speed cannot be negative");
            });
        if (auto it = o.find("values"); it != o.end())
            r.At("values", [&] {
                for (const auto& item : r.Object(*it).items()) {
                    const std::string& key = item.key();
                    const auto& value = item.value();
                    r.At(key, [&] { s.Values[key] = r.Number(value); });
                }
            });
        layer.States.push_back(std::move(s));
    }

    // Finds a state among those read so far, so the layer's states must be complete before a
    // default state or transition is resolved.
    static int StateIndex(Reader& r, const AnimatorController::Layer& layer, const Json& j) {
        const std::string name = r.Text(j);
        for (std::size_t i = 0; i < layer.States.size(); ++i)
            if (layer.States[i].Name == name) return static_cast<int>(i);
        r.Fail("no state \"" + name + "\" in layer \"" + layer.Name + "\"");
    }

    static void ReadTransition(Reader& r, const Json& o, const AnimatorController& c, AnimatorController::Layer& layer) {
        using P = AnimatorController::ParameterType;
        using M = AnimatorController::ConditionMode;
        r.Object(o);
        r.OnlyKeys(o, {"from", "to", "conditions", "exitTime", "toSelf"});
        AnimatorController::Transition t;
        r.At("from", [&] {
            const Json& from = Reader::Member(o, "from");
            // Exactly "Any" stands for every source and gives -1; a state of that name can be a
            // target but cannot be picked as a source. A missing "from" is null and fails in
            // StateIndex.
            t.From = from.is_string() && from.get<std::string>() == "Any" ? -1 : StateIndex(r, layer, from);
        });
        r.At("to", [&] { t.To = StateIndex(r, layer, Reader::Member(o, "to")); });
        // Kept as an optional, so an exit time of 0 still counts as given. Values above 1 pass.
        if (auto it = o.find("exitTime"); it != o.end())
            r.At("exitTime", [&] {
                t.ExitTime = r.Number(*it);
                if (*t.ExitTime < 0) r.Fail("an exit time cannot be negative");
            });
        if (auto it = o.find("toSelf"); it != o.end()) r.At("toSelf", [&] { t.ToSelf = r.Bool(*it); });
        if (auto it = o.find("conditions"); it != o.end())
            r.At("conditions", [&] {
                const Json& list = r.Array(*it);
                for (std::size_t i = 0; i < list.size(); ++i)
                    r.At(std::to_string(i), [&] {
                        const Json& co = r.Object(list[i]);
                        r.OnlyKeys(co, {"parameter", "mode", "threshold"});
                        AnimatorController::Condition cond;
                        r.At("parameter", [&] {
                            const std::string name = r.Text(Reader::Member(co, "parameter"));
                            cond.Parameter = c.FindParameter(name);
                            if (cond.Parameter < 0) r.Fail("no parameter \"" + name + "\"");
                        });
                        // The index is valid here, since an unknown name has thrown above.
                        const P type = c.m_Parameters[static_cast<std::size_t>(cond.Parameter)].Type;
                        r.At("mode", [&] {
                            // Without a mode, If is assumed and still has to fit the type:
                            // {"parameter": "speed"} fails when speed is a Float. The contains
                            // test is required, because operator[] on a const object must not be
                            // given a missing key.
                            cond.Mode = co.contains("mode")
                                            ? Named<M>(r, co["mode"], std::array{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"})
                                            : M::If;
                            const bool ok = (cond.Mode == M::If && (type == P::Bool || type == P::Trigger)) ||
                                            (cond.Mode == M::IfNot && type == P::Bool) ||
                                            ((cond.Mode == M::Greater || cond.Mode == M::Less) && (type == P::Float || type == P::Int)) ||
                                            ((cond.Mode == M::Equals || cond.Mode == M::NotEqual) && type == P::Int);
                            if (!ok) r.Fail("this mode does not apply to the parameter's type");
                        });
                        if (auto th = co.find("threshold"); th != co.end()) r.At("threshold", [&] { cond.Threshold = r.Number(*th); });
                        t.Conditions.push_back(cond);
                    });
            });
        // An empty conditions list counts as none, so "conditions": [] fails unless exitTime is
        // given.
        if (t.Conditions.empty() && !t.ExitTime)
            r.Fail("a transition needs conditions or an exit time, or it would fire every frame");
        layer.Transitions.push_back(std::move(t));
    }

    // Builds the layer locally and appends it once it is complete. The states come first, because
    // both the default state and the transitions are stored as indices into them; c must already
    // hold the parameters that the conditions name.
    static void ReadLayer(Reader& r, const Json& o, AnimatorController& c, std::string defaultName) {
        r.Object(o);
        AnimatorController::Layer layer;
        layer.Name = std::move(defaultName);
        if (auto it = o.find("name"); it != o.end()) r.At("name", [&] { layer.Name = r.Text(*it); });
        r.At("states", [&] {
            const Json& list = r.Array(Reader::Member(o, "states"));
            // DefaultState starts at 0, which needs a first state to point to.
            if (list.empty()) r.Fail("a layer needs at least one state");
            for (std::size_t i = 0; i < list.size(); ++i) r.At(std::to_string(i), [&] { ReadState(r, list[i], layer); });
        });
        if (auto it = o.find("defaultState"); it != o.end())
            r.At("defaultState", [&] { layer.DefaultState = StateIndex(r, layer, *it); });
        if (auto it = o.find("transitions"); it != o.end())
            r.At("transitions", [&] {
                const Json& list = r.Array(*it);
                for (std::size_t i = 0; i < list.size(); ++i)
                    r.At(std::to_string(i), [&] { ReadTransition(r, list[i], c, layer); });
            });
        c.m_Layers.push_back(std::move(layer));
    }

    static std::shared_ptr<const AnimatorController> Read(const Json& doc, const std::string& source,
                                                          std::string_view text) {
        auto c = std::make_shared<AnimatorController>();
        c->m_Source = source;
        Reader r(source, text);
        r.Object(doc);
        // The presence of "layers" selects the form. With it, top-level "states" or "transitions"
        // are unknown keys; without it, the document itself describes the one layer.
        const bool layered = doc.contains("layers");
        if (layered) {
            r.OnlyKeys(doc, {"parameters", "layers"});
        } else {
            r.OnlyKeys(doc, {"parameters", "states", "defaultState", "transitions"});
        }
        if (auto it = doc.find("parameters"); it != doc.end()) r.At("parameters", [&] { ReadParameters(r, *it, *c); });
        if (layered) {
            r.At("layers", [&] {
                const Json& list = r.Array(doc["layers"]);
                if (list.empty()) r.Fail("an animator needs at least one layer");
                for (std::size_t i = 0; i < list.size(); ++i)
                    r.At(std::to_string(i), [&] { ReadLayer(r, list[i], *c, "Layer " + std::to_string(i)); });
            });
        } else {
            Json single = doc;
            single.erase("parameters");
            // "name" is not allowed at the top level, so the layer of this form is called "Base
            // Layer".
            ReadLayer(r, single, *c, "Base Layer");
        }
        return c;
    }
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& source) {
    // Outside the try, so syntax errors from JsonText::Parse go to the caller as they are. The
    // catch below turns a library exception raised while reading into a JsonError that names the
    // source.
    const Json doc = JsonText::Parse(json, source);
    try {
        return ControllerReader::Read(doc, source, json);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(source + ": " + e.what(), source);
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                       const std::string& source) {
    try {
        return ControllerReader::Read(doc, source, {});
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(source + ": " + e.what(), source);
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    const std::string* text = Resources::LoadText(path);
    if (!text) return nullptr;  // Resources has logged the path
    // Only a FormatError is logged and turned into null; other exceptions reach the caller.
    try {
        return Parse(*text, std::string(path));
    } catch (const FormatError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // A layer out of range and an unknown state both give -1, so the caller cannot tell them
    // apart.
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size()) return -1;
    const auto& states = m_Layers[static_cast<std::size_t>(layer)].States;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
