#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

/// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(false); }
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& b);
};

}  // namespace Engine
