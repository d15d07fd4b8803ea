#pragma once

#include "engine/core/Error.h"
#include "game/core/SingletonBase.h"
#include "game/core/SingletonRegistry.h"

#include <memory>
#include <string>
#include <typeinfo>

/// Base of a process-wide game service `T`, built on the first Instance() with T's public
/// parameterless constructor and kept until the process ends (tests: SingletonRegistry).
/// Main thread only: Instance() takes no lock.
template <typename T>
class Singleton : public SingletonBase {
public:
    /// The one instance; never null, never replaced.
    static T& Instance() {
        if (!m_Instance) Create();
        return *m_Instance;
    }

    void Init() override {}
    void Reset() override {}

protected:
    Singleton() = default;

private:
    static void Create() {
        // A constructor that reaches its own Instance() would otherwise recurse without end.
        if (m_Creating)
            throw Engine::InvalidOperationError(std::string("Singleton constructor reached its own Instance(): ") +
                                                typeid(T).name());
        m_Creating = true;
        std::unique_ptr<T> made;
        try {
            made = std::make_unique<T>();
        } catch (...) {
            m_Creating = false;
            throw;
        }
        m_Creating = false;
        m_Instance = std::move(made);
        SingletonRegistry::Track(&Destroy);
    }

    static void Destroy() { m_Instance.reset(); }

    inline static std::unique_ptr<T> m_Instance;
    inline static bool m_Creating = false;
};
