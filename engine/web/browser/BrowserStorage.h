#pragma once

#include "engine/web/PersistSchedule.h"

#include <filesystem>

namespace Engine {

/// Stored settings and saved models in the browser's persistent storage: the page mounts an
/// IndexedDB-backed folder at Folder and reads it in before the game starts (app/web's
/// script); saves are written there atomically (AtomicFile) and, between frames, copied to
/// IndexedDB in one transaction (PersistSchedule).
class BrowserStorage {
public:
    static constexpr const char* Folder = "/data";

    /// Called once per frame: starts a copy when files were written since the last one.
    static void Tick();
    /// Asks for a copy at the next Tick even without new writes (the page is being hidden).
    static void Request();
    /// Whether every write so far has reached IndexedDB.
    static bool Settled();
    static const PersistSchedule& Schedule();
};

}  // namespace Engine
