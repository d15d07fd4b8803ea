/*
 * Gives every Object a slot in one static table and resolves handles through it. A handle holds a
 * slot index and the generation the slot had at construction; destruction raises the generation
 * and frees the slot for reuse, so older handles stop matching. The table has no lock.
 */
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* Target = nullptr;
    std::uint32_t Generation = 1;
    // Pending hides the object from Resolve and can be undone; Requested, set together with
    // Pending, makes that permanent.
    bool Pending = false;
    bool Requested = false;
};

// Objects may outlive ordinary statics (cached templates), so the table is never torn down
// under them: its destructor only flags that lookups are over.
bool g_TableAlive = false;

struct ObjectTable {
    std::vector<Slot> Slots;
    std::vector<std::uint32_t> Free;
    ObjectTable() { g_TableAlive = true; }
    ~ObjectTable() { g_TableAlive = false; }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    std::uint32_t index;
    // Reuses the slot freed last. Its generation was already raised by the destructor, so an
    // object in slot 3 after generation 1 gets {3, 2}, and the old {3, 1} finds nothing.
    if (!t.Free.empty()) {
        index = t.Free.back();
        t.Free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.Slots.size());
        t.Slots.emplace_back();
    }
    Slot& s = t.Slots[index];
    s.Target = this;
    s.Pending = false;
    s.Requested = false;
    m_Handle = {index, s.Generation};
}

Object::~Object() {
    // Once the table is gone its slots must not be touched.
    if (!g_TableAlive) return;
    ObjectTable& t = Table();
    Slot& s = t.Slots[m_Handle.Index];
    s.Target = nullptr;
    s.Pending = false;
    s.Requested = false;
    // Generation 0 marks null handles, so skip it on wrap-around.
    if (++s.Generation == 0) s.Generation = 1;
    t.Free.push_back(m_Handle.Index);
}

Object* Object::Resolve(ObjectHandle h) {
    if (h.IsNull() || !g_TableAlive) return nullptr;
    ObjectTable& t = Table();
    if (h.Index >= t.Slots.size()) return nullptr;
    const Slot& s = t.Slots[h.Index];
    if (s.Generation != h.Generation || s.Pending) return nullptr;
    return s.Target;
}

// Differs from Resolve only in ignoring Pending; a stale generation still gives null.
Object* Object::ResolveAny(ObjectHandle h) {
    if (h.IsNull() || !g_TableAlive) return nullptr;
    ObjectTable& t = Table();
    if (h.Index >= t.Slots.size()) return nullptr;
    const Slot& s = t.Slots[h.Index];
    return s.Generation == h.Generation ? s.Target : nullptr;
}

bool Object::IsAlive() const { return Resolve(m_Handle) == this; }

bool Object::IsPendingDestroy() const { return g_TableAlive && Table().Slots[m_Handle.Index].Pending; }

void Object::MarkPendingDestroy() {
    if (g_TableAlive) Table().Slots[m_Handle.Index].Pending = true;
}

void Object::ClearPendingDestroy() {
    // An object destroyed in its own right stays pending, even when its ancestor's mark is lifted.
    if (g_TableAlive && !Table().Slots[m_Handle.Index].Requested) Table().Slots[m_Handle.Index].Pending = false;
}

void Object::MarkDestroyRequested() {
    if (!g_TableAlive) return;
    Slot& s = Table().Slots[m_Handle.Index];
    s.Pending = true;
    s.Requested = true;
}

bool Object::IsDestroyRequested() const { return g_TableAlive && Table().Slots[m_Handle.Index].Requested; }

}  // namespace Engine
