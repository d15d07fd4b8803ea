#include "game/core/SingletonRegistry.h"

#include <vector>

namespace {

struct Registry {
    std::vector<SingletonRegistry::Destroyer> destroyers;

    void DestroyAll() {
        // A destructor may touch a singleton again and so register it anew: drain until empty.
        while (!destroyers.empty()) {
            SingletonRegistry::Destroyer destroy = destroyers.back();
            destroyers.pop_back();
            destroy();
        }
    }

    ~Registry() { DestroyAll(); }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void SingletonRegistry::Track(Destroyer destroy) { TheRegistry().destroyers.push_back(destroy); }

void SingletonRegistry::DestroyAllForTests() { TheRegistry().DestroyAll(); }
