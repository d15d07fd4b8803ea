/*
 * Passes a page's frame functions and kept state on to its FrameHooks component.
 */
#include "app/gallery/GalleryPage.h"

#include "app/gallery/FrameHooks.h"

namespace Gallery {

void Page::EachFrame(std::function<void()> f) { m_Hooks.Add(std::move(f)); }

void Page::KeepState(std::shared_ptr<void> state) { m_Hooks.Keep(std::move(state)); }

}  // namespace Gallery
