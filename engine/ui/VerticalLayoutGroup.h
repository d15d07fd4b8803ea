#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

/// Children one below the other, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Arrange(true); }
    static void Describe(TypeBuilder<VerticalLayoutGroup>& b);
};

}  // namespace Engine
