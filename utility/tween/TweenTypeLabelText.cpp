/*
 * Keeps a small table from tween type numbers to names, filled by TweenTypeLabelTextInit and
 * searched in order by TweenTypeNameOf.
 */
#include "utility/tween/TweenTypeLabelText.h"

#include <vector>

namespace Orlo::Tween {
namespace {

std::vector<TweenTypeName>& Registered() {
    static std::vector<TweenTypeName> types;
    return types;
}

}  // namespace

void TweenTypeLabelTextInit() {
    auto& types = Registered();
    // The filled list doubles as the "already done" flag.
    if (!types.empty()) return;
    types.push_back({static_cast<int>(TweenTypeLabelText::LabelText), "LabelText"});
    types.push_back({static_cast<int>(TweenTypeLabelText::LabelTextUI), "LabelTextUI"});
}

std::string_view TweenTypeNameOf(int value) {
    for (const TweenTypeName& t : Registered())
        if (t.Value == value) return t.Name;
    // An unknown number gives an empty name.
    return {};
}

}  // namespace Orlo::Tween
