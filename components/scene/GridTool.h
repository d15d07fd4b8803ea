#pragma once

#include "engine/core/Behaviour.h"

/// Lays its children out in a row, `Value` apart, whenever the spacing changes.
class GridTool : public Engine::Behaviour {
public:
    float Value = 0;

private:
    void OnFrame() override;

    float m_LastValue = 0;
};
