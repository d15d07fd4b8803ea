/*
 * Maps progress in 0..1 to eased progress for each named curve, and converts curve types to and
 * from names and JSON. Evaluate is the way in: it settles both ends and NaN, then hands the rest
 * to Curve, which computes in double before the result is narrowed to float. Name and Parse rest
 * on the Names table, whose positions are the enum's values.
 */
#include "engine/animation/Ease.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BackC1 = 1.70158;
constexpr double BackC2 = BackC1 * 1.525;
constexpr double BackC3 = BackC1 + 1.0;
// Turns time into the sine's angle. With 10 * t in the sine, this gives one swing per 0.3 of t;
// with 20 * t, ElasticC5 gives one per 0.225.
constexpr double ElasticC4 = 2.0 * Pi / 3.0;
constexpr double ElasticC5 = 2.0 * Pi / 4.5;

// Four parabolas of the same steepness, shifted so that they meet at 1: at t = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second 0.25 + 0.75 = 1.
double OutBounce(double t) {
    constexpr double n1 = 7.5625, d1 = 2.75;
    if (t < 1.0 / d1) return n1 * t * t;
    if (t < 2.0 / d1) { t -= 1.5 / d1; return n1 * t * t + 0.75; }
    if (t < 2.5 / d1) { t -= 2.25 / d1; return n1 * t * t + 0.9375; }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// Whole powers by multiplication: these run for every tween every frame.
double Power(double t, int n) {
    // Needs n of 1 or more; n = 3 multiplies twice.
    double r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
double InPower(double t, int n) { return Power(t, n); }
double OutPower(double t, int n) { return 1.0 - Power(1.0 - t, n); }
// The halves meet at 0.5: for n = 2 the first gives 2 * 0.25 and the second 1 - 1 / 2. The factor
// 2^(n-1) scales the first half to end there.
double InOutPower(double t, int n) {
    return t < 0.5 ? Power(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

// Expects t within 0..1, as the circular curves take the root of 1 - t * t. Back and elastic
// results can leave 0..1: InBack at 0.5 gives about -0.088. A type without a case falls through to
// t, that is, linear.
double Curve(Ease::Type type, double t) {
    switch (type) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * Pi / 2.0);
        case Ease::OutSine: return std::sin(t * Pi / 2.0);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0) / 2.0;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // At t = 0 the power alone gives 2^-10, about 0.001, so 0 is returned outright; OutExpo
        // does likewise at 1.
        case Ease::InExpo: return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t == 0.0 || t == 1.0) return t;
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
        case Ease::OutBack: return 1.0 + BackC3 * std::pow(t - 1.0, 3) + BackC1 * std::pow(t - 1.0, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2.0 * t, 2) * ((BackC2 + 1.0) * 2.0 * t - BackC2)) / 2.0
                           : (std::pow(2.0 * t - 2.0, 2) * ((BackC2 + 1.0) * (2.0 * t - 2.0) + BackC2) + 2.0) / 2.0;
        case Ease::InElastic:
            if (t == 0.0 || t == 1.0) return t;
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ElasticC4);
        case Ease::OutElastic:
            if (t == 0.0 || t == 1.0) return t;
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * ElasticC4) + 1.0;
        case Ease::InOutElastic:
            if (t == 0.0 || t == 1.0) return t;
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * ElasticC5)) / 2.0
                           : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * ElasticC5)) / 2.0 + 1.0;
        case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    return t;
}

// Must follow the order of Ease::Type, since a position is cast straight to the enum. A missing
// name still compiles and leaves the last entry empty.
constexpr std::array<std::string_view, Ease::Count> Names = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Ease::Evaluate(Type type, float t) {
    // NaN would pass both clamps; treat it as the start.
    if (!(t > 0.0f)) return 0.0f;
    // Returning the end here keeps it exact for every curve, free of rounding in the formulas.
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Curve(type, static_cast<double>(t)));
}

std::string_view Ease::Name(Type type) {
    if (type < 0 || type >= Count) return {};
    return Names[static_cast<std::size_t>(type)];
}

std::optional<Ease::Type> Ease::Parse(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (Names[static_cast<std::size_t>(i)] == name) return static_cast<Type>(i);
    return std::nullopt;
}

// A number is the enum's own value, so 4 gives InQuad. Both branches rely on r.Fail not returning,
// as *parsed must not be read when it is empty.
void FieldTraits<Ease::Type>::Read(const nlohmann::json& j, Ease::Type& out, TemplateReader& r) {
    if (j.is_string()) {
        auto parsed = Ease::Parse(j.get<std::string>());
        if (!parsed) r.Fail("unknown ease \"" + j.get<std::string>() + "\"");
        out = *parsed;
        return;
    }
    int v = Detail::ReadNumber<int>(j, r);
    if (v < 0 || v >= Ease::Count) r.Fail("ease number out of range 0.." + std::to_string(Ease::Count - 1));
    out = static_cast<Ease::Type>(v);
}

}  // namespace Engine
