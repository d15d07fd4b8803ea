/*
 * Ties the canvas UI's component classes to the names they are registered under. A single function
 * registers the render types and then goes through a flat list, one call per class, so a new
 * component needs its own line here to be included.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

// The strings are separate from the C++ class names, so renaming a class leaves its registered
// name unchanged until the string is edited too.
void RegisterUiTypes() {
    RegisterRenderTypes();
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<CanvasGroup>("CanvasGroup");
    RegisterType<GraphicRaycaster>("GraphicRaycaster");
    RegisterType<RectMask2D>("RectMask2D");
    // Listed ahead of Text, whose Describe names Graphic as its base.
    RegisterType<Graphic>("Graphic");
    RegisterType<Image>("Image");
    RegisterType<RawImage>("RawImage");
    RegisterType<Text>("Text");
    // Listed ahead of Toggle, whose Describe names Selectable as its base.
    RegisterType<Selectable>("Selectable");
    RegisterType<Button>("Button");
    RegisterType<ToggleGroup>("ToggleGroup");
    RegisterType<Toggle>("Toggle");
    RegisterType<Slider>("Slider");
    RegisterType<InputField>("InputField");
    RegisterType<LayoutGroup>("LayoutGroup");
    // Listed ahead of VerticalLayoutGroup, which derives from it.
    RegisterType<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterType<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterType<GridLayoutGroup>("GridLayoutGroup");
    RegisterType<ScrollRect>("ScrollRect");
}

}  // namespace Engine
