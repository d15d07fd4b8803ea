/*
 * Makes the interface's component classes known to the engine under text names, in one call. A new
 * component needs its header and a line here.
 */
#include "game/ui/UITypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/ui/GameEnterView.h"
#include "game/ui/GameMainView.h"
#include "game/ui/GamePauseView.h"
#include "game/ui/GameResultView.h"
#include "game/ui/NoDrawGraphic.h"
#include "game/ui/ShapeImage.h"
#include "game/ui/SoundSwitch.h"
#include "game/ui/UIArrowCntObjectCtrl.h"
#include "game/ui/UIEventListener.h"
#include "game/ui/UISplitTipsView.h"
#include "game/ui/UIViewBase.h"

void RegisterUITypes() {
    using Engine::RegisterType;
    // The string is separate from the C++ name and leaves out the namespace. Renaming a class does
    // not change it, so the two must be kept in step by hand.
    RegisterType<UI::UIViewBase>("UIViewBase");
    RegisterType<UI::GameEnterView>("GameEnterView");
    RegisterType<UI::GamePauseView>("GamePauseView");
    RegisterType<UI::GameResultView>("GameResultView");
    RegisterType<UI::GameMainView>("GameMainView");
    RegisterType<UI::UIArrowCntObjectCtrl>("UIArrowCntObjectCtrl");
    RegisterType<UI::UIEventListener>("UIEventListener");
    RegisterType<UI::NoDrawGraphic>("NoDrawGraphic");
    RegisterType<UI::ShapeImage>("ShapeImage");
    RegisterType<UI::UISplitTipsView>("UISplitTipsView");
    RegisterType<UI::SoundSwitch>("SoundSwitch");
}
