#pragma once

#include "engine/core/Behaviour.h"

#include <string_view>

/// The one place that would open the store's review page; made on first use on an object kept
/// across scene loads. This build has no store, so the call does nothing.
class StoreReviewMgr : public Engine::Behaviour {
public:
    static StoreReviewMgr& Instance();
    void GoToCommnet(std::string_view appid);
};
