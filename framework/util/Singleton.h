#pragma once

#include <memory>

namespace Vesk::Util {

/// A process-wide plain object, made with T's parameterless constructor on first use and
/// never torn down, so nothing that runs during exit finds it destroyed.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T* const instance = std::make_unique<T>().release();
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Vesk::Util
