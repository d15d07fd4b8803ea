#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "framework/async/Awaiter.h"
#include "framework/engine/Identity.h"
#include "framework/util/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vesk::Components {

/// Lets code wait for a scene object by identity before the object exists.
class IdentityManager : public Util::Singleton<IdentityManager> {
public:
    using Found = Engine::Ref<Engine::SceneObject>;

    /// Completes the requests waiting for `identity` with `target`; later requests get it at once.
    void ReigsterIdentity(const std::string& identity, Engine::SceneObject* target);
    void ReigsterIdentity(const Identity& identity, Engine::SceneObject* target) { ReigsterIdentity(identity.ID(), target); }
    /// Forgets the identity; requests made before that never complete, and the waiting
    /// frames behind them are freed (a coroutine awaiting such a request stays suspended).
    void DereigsterIdentity(const std::string& identity);
    void DereigsterIdentity(const Identity& identity) { DereigsterIdentity(identity.ID()); }

    /// A task that yields the object registered under `identity` (the latest one).
    Engine::Task<Found> Get(const std::string& identity);
    Engine::Task<Found> Get(const Identity& identity) { return Get(identity.ID()); }
    /// The object last registered, or an empty reference.
    Found GetObj(const Identity& identity);

private:
    using Source = Async::Awaiter<Found>;
    struct HandlerData {
        std::shared_ptr<Source> taskCompletion = std::make_shared<Source>();
        Found obj;
    };

    HandlerData& Handler(const std::string& identity);

    std::map<std::string, HandlerData> m_Datas;
};

}  // namespace Vesk::Components
