#pragma once

#include <typeindex>

namespace Orlo::Singleton {

/// Base of plain singletons: registers itself under its type when constructed and leaves
/// the registry when destroyed (only when it still is the registered instance).
class SingletonBase {
public:
    virtual ~SingletonBase();
    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;

    std::type_index Type() const { return m_Type; }

protected:
    explicit SingletonBase(std::type_index type);

private:
    std::type_index m_Type;
};

}  // namespace Orlo::Singleton
