#include "components/ui/StoreReviewMgr.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

StoreReviewMgr& StoreReviewMgr::Instance() {
    // A Ref, so a runtime torn down (tests, a new game) makes a fresh one instead of a dangling one.
    static Engine::Ref<StoreReviewMgr> instance;
    if (StoreReviewMgr* live = instance.Get()) return *live;
    Engine::SceneObject* o = Engine::SceneObject::Create("StoreReviewMgr");
    Engine::SceneObject::KeepAcrossLoads(o);
    StoreReviewMgr& made = o->AddComponent<StoreReviewMgr>();
    instance = &made;
    return made;
}

void StoreReviewMgr::GoToCommnet(std::string_view) {}
