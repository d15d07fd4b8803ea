#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "framework/event/IBindable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vesk::Event {

/// Connects bindable values to callbacks of its object: each callback runs at most once per
/// frame, with the latest value, and only while the object is active. Changes made while the
/// object is inactive are not noticed. Threads: main thread only; a value announcing a change
/// may destroy the binder (its bindings unsubscribe and are not called afterwards).
class EventBinder : public Engine::Behaviour {
public:
    class IBindData {
    public:
        virtual ~IBindData() = default;
        virtual void SetActive(bool value) = 0;
        virtual void Check(bool force) = 0;
    };

    /// One binding. It keeps its own active flag: activating twice subscribes once, and a
    /// change announced after deactivation (by a notification already under way) is ignored.
    /// A binding whose value was destroyed goes quiet instead of touching it.
    template <typename T>
    class BindData : public IBindData {
    public:
        BindData(IBindable<T>& target, std::function<void(const T&)> action)
            : m_Target(target), m_Lifetime(target.Lifetime()), m_Action(std::move(action)) {}
        ~BindData() override { SetActive(false); }
        void SetActive(bool value) override {
            if (value == m_Active || m_Lifetime.expired()) return;
            m_Active = value;
            if (value) m_Target.Add(Engine::Delegate<void(const T&)>(this, &BindData::SetDirty));
            else m_Target.Remove(Engine::Delegate<void(const T&)>(this, &BindData::SetDirty));
        }
        void Check(bool force) override {
            if ((!m_IsDirty && !force) || m_Lifetime.expired()) return;
            m_IsDirty = false;
            m_Action(m_Target.Value());
        }

    private:
        void SetDirty(const T&) {
            if (m_Active) m_IsDirty = true;
        }

        IBindable<T>& m_Target;
        std::weak_ptr<const void> m_Lifetime;
        std::function<void(const T&)> m_Action;
        bool m_IsDirty = false;
        bool m_Active = false;
    };

    template <typename T>
    void Bind(IBindable<T>& target, std::function<void(const T&)> onChange) {
        auto data = std::make_unique<BindData<T>>(target, std::move(onChange));
        if (Owner().ActiveInHierarchy()) data->SetActive(true);
        m_Binds.push_back(std::move(data));
    }
    /// Binds on the binder of `com`'s object, adding one if it has none.
    template <typename T>
    static void Bind(Engine::Component& com, IBindable<T>& target, std::function<void(const T&)> onChange) {
        EventBinder* binder = com.Owner().GetComponent<EventBinder>();
        if (!binder) binder = &com.Owner().AddComponent<EventBinder>();
        binder->Bind(target, std::move(onChange));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    std::vector<std::unique_ptr<IBindData>> m_Binds;
};

}  // namespace Vesk::Event
