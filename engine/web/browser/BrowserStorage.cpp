/*
 * Drives copies from the in-memory file system to IndexedDB through one schedule shared by the
 * whole program. Tick asks the schedule and starts the script's sync, which ends later by calling
 * the exported function below with the result.
 */
#include "engine/web/browser/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"

#include <emscripten/emscripten.h>

namespace Engine {
namespace {

PersistSchedule& TheSchedule() {
    static PersistSchedule schedule;
    return schedule;
}

// One IDBFS sync from memory to IndexedDB; the page's script calls back when it ends.
EM_JS(void, tumblepot_persist, (), {
    FS.syncfs(false, function(error) {
        if (error) console.error("tumblepot: saving to the browser's storage failed: " + error);
        Module["_TumblepotPersisted"](error ? 0 : 1);
    });
});

}  // namespace

void BrowserStorage::Tick() {
    if (TheSchedule().ShouldStart(SaveWriter::Instance().WrittenCount())) tumblepot_persist();
}

void BrowserStorage::Request() { TheSchedule().Request(); }

bool BrowserStorage::Settled() {
    const PersistSchedule& s = TheSchedule();
    // Both tests are needed: once a copy starts, its files no longer count as due, though they may
    // not be stored yet.
    return !s.Running() && !s.Due(SaveWriter::Instance().WrittenCount());
}

const PersistSchedule& BrowserStorage::Schedule() { return TheSchedule(); }

}  // namespace Engine

// C linkage and EMSCRIPTEN_KEEPALIVE keep this reachable from the script under its plain name.
extern "C" EMSCRIPTEN_KEEPALIVE void TumblepotPersisted(int ok) {
    Engine::TheSchedule().Finished(ok != 0);
    if (!ok) Engine::Log::Error("saving to the browser's storage failed; it is tried again");
}
