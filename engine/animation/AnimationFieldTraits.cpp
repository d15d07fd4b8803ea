/*
 * Turns JSON template values into curves, bursts and particle enumerations, one Read per type.
 * Each Read checks the value, builds the result and assigns out last, so a failed read leaves out
 * as it was. Errors go through r.Fail, and a TemplatePlace is held around a nested value while it
 * is read. The code counts on r.Fail not returning: nothing else stops a rejected value from being
 * used.
 */
#include "engine/animation/AnimationFieldTraits.h"

#include <array>
#include <string>

namespace Engine {
namespace {

// Stores the position of the matching name as the enum value, so the names must stand in the
// enum's own order: "Cone", third in its list, becomes 2. A number is taken as that same position,
// and anything outside 0..N-1 is refused.
template <typename E, std::size_t N>
void ReadNamed(const nlohmann::json& j, E& out, TemplateReader& r, const std::array<const char*, N>& names) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
        std::string known;
        for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        r.Fail("unknown value \"" + s + "\" (expected one of " + known + ")");
    }
    const int v = Detail::ReadNumber<int>(j, r);
    if (v < 0 || static_cast<std::size_t>(v) >= N) r.Fail("value out of range 0.." + std::to_string(N - 1));
    out = static_cast<E>(v);
}

float ReadFloatKey(const nlohmann::json& obj, const char* key, float fallback, TemplateReader& r) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // Named, so that it lives until the number has been read; an unnamed temporary would end at
    // once.
    TemplatePlace place(r, key);
    return Detail::ReadNumber<float>(*it, r);
}

}  // namespace

void FieldTraits<KeyCurve>::Read(const nlohmann::json& j, KeyCurve& out, TemplateReader& r) {
    if (!j.is_array()) r.Fail("expected a curve: [[time, value], ...]");
    // An empty array passes and hands KeyCurve an empty key list; keys go over in the order
    // written.
    std::vector<KeyCurve::Key> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        TemplatePlace place(r, std::to_string(i));
        auto v = Detail::ReadFloats(j[i], r, 2);
        keys.push_back({v[0], v[1]});
    }
    out = KeyCurve(std::move(keys));
}

void FieldTraits<MinMaxCurve>::Read(const nlohmann::json& j, MinMaxCurve& out, TemplateReader& r) {
    if (j.is_number()) {
        out = MinMaxCurve(Detail::ReadNumber<float>(j, r));
        return;
    }
    if (j.is_array()) {
        auto v = Detail::ReadFloats(j, r, 2);
        out = MinMaxCurve::Between(v[0], v[1]);
        return;
    }
    if (!j.is_object()) r.Fail("expected a number, [min, max], {\"curve\": ...} or {\"min\": ..., \"max\": ...}");
    // Checked before anything is read, so a misspelt "multiplyer" is reported rather than silently
    // replaced by the default of 1.
    for (const auto& [key, value] : j.items())
        if (key != "curve" && key != "min" && key != "max" && key != "multiplier") {
            TemplatePlace place(r, key);
            r.Fail("unknown key \"" + key + "\"");
        }
    const float multiplier = ReadFloatKey(j, "multiplier", 1.0f, r);
    auto curveAt = [&](const char* key) {
        KeyCurve c;
        TemplatePlace place(r, key);
        FieldTraits<KeyCurve>::Read(j.at(key), c, r);
        return c;
    };
    // The presence checks come before curveAt, whose j.at would throw the JSON library's own
    // exception on a missing key. An object with only "min", or only "multiplier", fails at the
    // second check.
    if (j.contains("curve")) {
        if (j.contains("min") || j.contains("max")) r.Fail("give either \"curve\" or \"min\" and \"max\"");
        out = MinMaxCurve::OfCurve(curveAt("curve"), multiplier);
        return;
    }
    if (!j.contains("min") || !j.contains("max")) r.Fail("two curves need both \"min\" and \"max\"");
    out = MinMaxCurve::BetweenCurves(curveAt("min"), curveAt("max"), multiplier);
}

void FieldTraits<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, TemplateReader& r) {
    if (!j.is_object()) r.Fail("expected a burst: {\"time\": 0, \"count\": 30}");
    // A fresh burst, so keys left out take ParticleBurst's own defaults and not what out held
    // before.
    ParticleBurst b;
    for (const auto& [key, value] : j.items()) {
        TemplatePlace place(r, key);
        if (key == "time") {
            b.Time = Detail::ReadNumber<float>(value, r);
            if (b.Time < 0) r.Fail("a burst time cannot be negative");
        } else if (key == "count") {
            b.Count = Detail::ReadNumber<int>(value, r);
            if (b.Count < 0) r.Fail("a burst count cannot be negative");
        } else if (key == "cycles") {
            b.Cycles = Detail::ReadNumber<int>(value, r);
            if (b.Cycles < 0) r.Fail("cycles is 0 (until the play ends) or more");
        } else if (key == "interval") {
            b.Interval = Detail::ReadNumber<float>(value, r);
            // Negated so that NaN, which fails each such comparison, is refused too.
            if (!(b.Interval > 0)) r.Fail("a burst interval must be above 0");
        } else if (key == "probability") {
            b.Probability = Detail::ReadNumber<float>(value, r);
            if (!(b.Probability >= 0 && b.Probability <= 1)) r.Fail("a probability lies in 0..1");
        } else {
            r.Fail("unknown key \"" + key + "\"");
        }
    }
    out = b;
}

void FieldTraits<ParticleSettings::Shape>::Read(const nlohmann::json& j, ParticleSettings::Shape& out,
                                                TemplateReader& r) {
    ReadNamed(j, out, r, std::array{"Sphere", "Hemisphere", "Cone"});
}

void FieldTraits<ParticleSettings::Space>::Read(const nlohmann::json& j, ParticleSettings::Space& out,
                                                TemplateReader& r) {
    ReadNamed(j, out, r, std::array{"Local", "World"});
}

void FieldTraits<ParticleSettings::StopAction>::Read(const nlohmann::json& j, ParticleSettings::StopAction& out,
                                                     TemplateReader& r) {
    ReadNamed(j, out, r, std::array{"None", "Disable", "Destroy"});
}

}  // namespace Engine
