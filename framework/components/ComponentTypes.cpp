/*
 * Enters the component classes in the engine's type registry under fixed string names. The
 * engine's interface and service types go in first, then the state switches, the small interface
 * components and the audio components. Classes with nothing chained here carry their base and
 * fields in their own Describe where they have one; the others get them in this function.
 */
#include "framework/components/ComponentTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/services/ServiceTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/audio/AudioSourcePlayer.h"
#include "framework/components/ActiveStateCtrl.h"
#include "framework/components/AnimEventSender.h"
#include "framework/components/ArrowAnimator.h"
#include "framework/components/FPSText.h"
#include "framework/components/ImageStateCtrl.h"
#include "framework/components/LookCamera.h"
#include "framework/components/SelfActiveStateCtrl.h"
#include "framework/components/SliderItem.h"
#include "framework/components/SliderText.h"
#include "framework/components/ToggleGroupRoot.h"
#include "framework/components/UpDownFloat.h"

namespace Vesk {

void RegisterComponentTypes() {
    Engine::RegisterUiTypes();
    Engine::RegisterServiceTypes();
    // StateCtrl declares no Describe, so its base is given here; ImageStateCtrl and
    // SelfActiveStateCtrl name StateCtrl as theirs in turn.
    Engine::RegisterType<StateCtrl>("StateCtrl").Base<Engine::Behaviour>();
    Engine::RegisterType<ActiveStateCtrl>("ActiveStateCtrl");
    Engine::RegisterType<SelfActiveStateCtrl>("SelfActiveStateCtrl");
    Engine::RegisterType<ImageStateCtrl>("ImageStateCtrl");
    Engine::RegisterType<FPSText>("FPSText");
    Engine::RegisterType<SliderItem>("SliderItem");
    Engine::RegisterType<SliderText>("SliderText");
    Engine::RegisterType<ToggleGroupRoot>("ToggleGroupRoot");
    Engine::RegisterType<UpDownFloat>("UpDownFloat");
    Engine::RegisterType<LookCamera>("LookCamera");
    Engine::RegisterType<ArrowAnimator>("ArrowAnimator");
    Engine::RegisterType<AnimEventSender>("AnimEventSender");
    // Made empty; its channels are added by code as they are first played.
    Engine::RegisterType<AudioManager>("AudioManager").Base<Engine::Behaviour>();
    // MinInterval is the one audio field registered here, so a new field on these three audio
    // classes has to be chained here to be registered by this function.
    Engine::RegisterType<AudioSourceCtrl>("AudioSourceCtrl")
        .Base<Engine::Behaviour>()
        .Field("MinInterval", &AudioSourceCtrl::MinInterval);
    Engine::RegisterType<AudioSourcePlayer>("AudioSourcePlayer").Base<Engine::Behaviour>();
}

}  // namespace Vesk
