#pragma once

#include <unordered_map>

namespace Engine {

class Object;

/// Originals to copies during one Instantiate: references inside the copied tree are
/// redirected to the copies, references to outside objects stay as they are.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_Copies[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = m_Copies.find(original);
        return it == m_Copies.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> m_Copies;
};

}  // namespace Engine
