/*
 * Owns the process-wide device slot, filled with a software device on first use.
 */
#include "engine/render/Graphics.h"

#include "engine/render/SoftwareGraphics.h"

namespace Engine {

namespace {
std::unique_ptr<Graphics>& GraphicsSlot() {
    static std::unique_ptr<Graphics> device = std::make_unique<SoftwareGraphics>();
    return device;
}
}  // namespace

Graphics& Graphics::Current() { return *GraphicsSlot(); }

std::unique_ptr<Graphics> Graphics::SetCurrent(std::unique_ptr<Graphics> device) {
    // Moved out before the slot is refilled, so the caller decides when the old device dies.
    std::unique_ptr<Graphics> previous = std::move(GraphicsSlot());
    GraphicsSlot() = device ? std::move(device) : std::make_unique<SoftwareGraphics>();
    return previous;
}

}  // namespace Engine
