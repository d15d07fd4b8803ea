#pragma once

namespace Vesk::Util {

/// A process-wide plain object, made with T's parameterless constructor on first use.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

}  // namespace Vesk::Util
