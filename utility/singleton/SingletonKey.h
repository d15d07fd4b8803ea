#pragma once

namespace Orlo::Singleton {

class SingletonManager;

/// The pass to a singleton type's creation constructor. Only the registry can make one, so
/// a type declares `explicit Service(SingletonKey)` as the constructor the singleton
/// machinery creates it through and nobody else can call.
class SingletonKey {
private:
    friend class SingletonManager;
    SingletonKey() = default;
};

}  // namespace Orlo::Singleton
