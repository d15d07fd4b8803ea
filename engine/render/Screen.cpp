/*
 * Holds the screen size as two process-wide numbers that start at the defaults. SetSize checks
 * both sides before it writes either, so a rejected call leaves the old size in place.
 */
#include "engine/render/Screen.h"

#include "engine/core/Error.h"

#include <string>

namespace Engine {

namespace {
int g_Width = Screen::DefaultWidth;
int g_Height = Screen::DefaultHeight;
}  // namespace

int Screen::Width() { return g_Width; }
int Screen::Height() { return g_Height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeError("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                                      " must be at least 1 x 1");
    g_Width = width;
    g_Height = height;
}

}  // namespace Engine
