/*
 * Registers the interface and scene components with the engine's type registry, each under a
 * string name. One function does it all: it registers the engine's UI types first, then runs one
 * builder chain per component, which gives the name, usually the Behaviour base, and pairs of a
 * field name and a member pointer. The strings are separate from the C++ identifiers, so renaming
 * a class or member leaves its registered name as it was. Nothing is registered until the function
 * is called.
 */
#include "components/InterfaceComponentTypes.h"

#include "components/scene/CameraSizeFitter.h"
#include "components/scene/GridTool.h"
#include "components/scene/Rotate.h"
#include "components/scene/TrailCtr.h"
#include "components/scroll/ScrollLoop.h"
#include "components/scroll/ScrollLoopArrow.h"
#include "components/ui/CanvasOrderComponent.h"
#include "components/ui/EventItem.h"
#include "components/ui/SendMailBtn.h"
#include "components/ui/SetShaderWroldPos.h"
#include "components/ui/ShowSystemInfo.h"
#include "components/ui/TimeColdDownComponent.h"
#include "components/ui/UILayoutFitter.h"
#include "components/widgets/ButtonAnimator.h"
#include "components/widgets/ImageAnimtion.h"
#include "components/widgets/ShadowImage.h"
#include "components/widgets/SliderGroup.h"
#include "components/widgets/SpriteLocalUV.h"
#include "components/widgets/StarGroups.h"
#include "components/widgets/TypewritingEffect.h"
#include "engine/animation/StateAnimator.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

void RegisterInterfaceComponentTypes() {
    using Engine::Behaviour;
    using Engine::RegisterType;
    // Runs ahead of the registrations below, so the engine's UI types are already in place when
    // the components are added.
    Engine::RegisterUiTypes();

    // The field name need not match the member: here "speed" is bound to `Speed`. The compiler
    // checks the member pointer but not the string.
    RegisterType<Rotate>("Rotate").Base<Behaviour>().Field("speed", &Rotate::Speed);
    RegisterType<GridTool>("GridTool").Base<Behaviour>().Field("value", &GridTool::Value);
    RegisterType<CameraSizeFitter>("CameraSizeFitter").Base<Behaviour>();
    RegisterType<TrailCtr>("TrailCtr").Base<Behaviour>();
    RegisterType<CanvasOrderComponent>("CanvasOrderComponent").Base<Behaviour>();
    RegisterType<UILayoutFitter>("UILayoutFitter").Base<Behaviour>();
    RegisterType<TimeColdDownComponent>("TimeColdDownComponent").Base<Behaviour>();
    RegisterType<SendMailBtn>("SendMailBtn")
        .Base<Behaviour>()
        .Field("email", &SendMailBtn::Email)
        .Field("subject", &SendMailBtn::Subject)
        .Field("body", &SendMailBtn::Body);
    RegisterType<ShowSystemInfo>("ShowSystemInfo").Base<Behaviour>();
    RegisterType<SetShaderWroldPos>("SetShaderWroldPos").Base<Behaviour>();
    // The one registration here without a Base call, so no link to Behaviour is recorded for it.
    RegisterType<EventItem>("EventItem");

    // Only these three members are registered as fields; the scroll rect and the grid rect are
    // handed over through setters, as the list benchmark does. "axis" is bound to `ScrollAxis`.
    RegisterType<ScrollLoop>("ScrollLoop")
        .Base<Behaviour>()
        .Field("spacing", &ScrollLoop::Spacing)
        .Field("axis", &ScrollLoop::ScrollAxis)
        .Field("lineCount", &ScrollLoop::LineCount);
    RegisterType<ScrollLoopArrow>("ScrollLoopArrow").Base<Behaviour>();

    // The first field name carries an `m_` prefix that the member lacks, so the string cannot be
    // derived from the member's name.
    RegisterType<TypewritingEffect>("TypewritingEffect")
        .Base<Behaviour>()
        .Field("m_TimeSpace", &TypewritingEffect::TimeSpace)
        .Field("beginOnStart", &TypewritingEffect::BeginOnStart);
    RegisterType<StarGroups>("StarGroups").Base<Behaviour>();
    RegisterType<SliderGroup>("SliderGroup").Base<Behaviour>().Field("value", &SliderGroup::Value);
    RegisterType<ImageAnimtion>("ImageAnimtion")
        .Base<Behaviour>()
        .Field("animTime", &ImageAnimtion::AnimTime)
        .Field("isAutoPlay", &ImageAnimtion::IsAutoPlay)
        .Field("isLoop", &ImageAnimtion::IsLoop)
        .Field("randomStart", &ImageAnimtion::RandomStart);
    RegisterType<ButtonAnimator>("ButtonAnimator").Base<Behaviour>().Field("isPlayClip", &ButtonAnimator::IsPlayClip);
    RegisterType<ShadowImage>("ShadowImage").Base<Behaviour>();
    RegisterType<SpriteLocalUV>("SpriteLocalUV").Base<Behaviour>();
}
