#pragma once

#include "engine/core/Behaviour.h"

/// Keeps a nested canvas at a fixed step above the order it is given: the window framework
/// hands every canvas inside a window the window's order, and this adds the canvas's own.
class CanvasOrderComponent : public Engine::Behaviour {
public:
    int LocalOrder() const { return m_LocalOrder; }
    void SetLocalOrder(int order) { m_LocalOrder = order; }
    /// The canvas on this object (if any) gets sorting order `order` + the local order.
    void SetOrder(int order);

private:
    int m_LocalOrder = 1;
};
