/*
 * Specialises FieldTraits for the curve, burst and particle enumeration types, so that code
 * written against FieldTraits can read them from JSON and copy them. Read either fills out or
 * reports to the TemplateReader; Copy is a plain assignment that leaves the CloneMap unused. A
 * specialisation must be declared before the first use that would instantiate FieldTraits for its
 * type, so code that handles such fields has to include this header first.
 */
#pragma once

#include "engine/animation/KeyCurve.h"
#include "engine/animation/MinMaxCurve.h"
#include "engine/animation/ParticleBurst.h"
#include "engine/animation/ParticleSettings.h"
#include "engine/core/FieldTraits.h"

namespace Engine {

/// [[time, value], ...]
template <>
struct FieldTraits<KeyCurve> {
    static void Read(const nlohmann::json& j, KeyCurve& out, TemplateReader& r);
    static void Copy(const KeyCurve& s, KeyCurve& d, const CloneMap&) { d = s; }
};

/// 3 (a constant), [1, 2] (between two constants), {"curve": [[0, 1], [1, 0]], "multiplier": 2}
/// or {"min": [[...]], "max": [[...]], "multiplier": 1} (between two curves).
template <>
struct FieldTraits<MinMaxCurve> {
    // The JSON form picks the kind. An object holds either "curve" or both "min" and "max", and
    // its multiplier is 1 when left out.
    static void Read(const nlohmann::json& j, MinMaxCurve& out, TemplateReader& r);
    static void Copy(const MinMaxCurve& s, MinMaxCurve& d, const CloneMap&) { d = s; }
};

/// {"time": 0, "count": 30, "cycles": 1, "interval": 0.01, "probability": 1}; all optional.
template <>
struct FieldTraits<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, TemplateReader& r);
    static void Copy(const ParticleBurst& s, ParticleBurst& d, const CloneMap&) { d = s; }
};

/// The particle enumerations by name ("Cone", "World", "Destroy") or number.
template <>
struct FieldTraits<ParticleSettings::Shape> {
    static void Read(const nlohmann::json& j, ParticleSettings::Shape& out, TemplateReader& r);
    static void Copy(const ParticleSettings::Shape& s, ParticleSettings::Shape& d, const CloneMap&) { d = s; }
};
// Takes "Local" or 0, "World" or 1.
template <>
struct FieldTraits<ParticleSettings::Space> {
    static void Read(const nlohmann::json& j, ParticleSettings::Space& out, TemplateReader& r);
    static void Copy(const ParticleSettings::Space& s, ParticleSettings::Space& d, const CloneMap&) { d = s; }
};
// Takes "None", "Disable" or "Destroy", or 0 to 2 in that order.
template <>
struct FieldTraits<ParticleSettings::StopAction> {
    static void Read(const nlohmann::json& j, ParticleSettings::StopAction& out, TemplateReader& r);
    static void Copy(const ParticleSettings::StopAction& s, ParticleSettings::StopAction& d, const CloneMap&) { d = s; }
};

}  // namespace Engine
