#include "framework/engine/IdentityManager.h"

namespace Vesk::Components {
namespace {

Engine::Task<IdentityManager::Found> WaitFor(std::shared_ptr<Async::Awaiter<IdentityManager::Found>> source) {
    co_return co_await *source;
}

}  // namespace

IdentityManager::HandlerData& IdentityManager::Handler(const std::string& identity) { return m_Datas[identity]; }

void IdentityManager::ReigsterIdentity(const std::string& identity, Engine::SceneObject* target) {
    HandlerData& h = Handler(identity);
    if (h.taskCompletion->IsCompleted()) h.taskCompletion = std::make_shared<Source>();
    h.obj = Found(target);
    // Kept alive through the completion: a waiter may register or forget identities.
    std::shared_ptr<Source> source = h.taskCompletion;
    source->Complete(Found(target));
}

void IdentityManager::DereigsterIdentity(const std::string& identity) {
    auto it = m_Datas.find(identity);
    if (it == m_Datas.end()) return;
    // Its waiters never resume: cancelling frees their frames, which hold the source.
    std::shared_ptr<Source> source = std::move(it->second.taskCompletion);
    m_Datas.erase(it);
    if (!source->IsCompleted()) source->Cancle();
}

Engine::Task<IdentityManager::Found> IdentityManager::Get(const std::string& identity) {
    return WaitFor(Handler(identity).taskCompletion);
}

IdentityManager::Found IdentityManager::GetObj(const Identity& identity) { return Handler(identity.ID()).obj; }

}  // namespace Vesk::Components
